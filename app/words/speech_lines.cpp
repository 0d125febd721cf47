// The spoken words: read from the language's spoken file, with the English file for whatever it lacks.
// The files are made at build time by tools/text_table from assets/mowa.txt and po/<code>.po; each line
// is "<name><TAB><form>[<TAB><form>...]" after a first line "plural-forms<TAB><the Plural-Forms header>".
#include "app/words/speech_lines.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <fstream>
#include <vector>

#include "app/words/plural_rule.h"
#include "app/words/spoken_slots.h"

namespace {

constexpr int sentence_count = static_cast<int>(Spoken::count);
constexpr int entry_count = sentence_count + face_name_count;

// A spoken file is a few kilobytes; anything far larger is no spoken file, and is not read whole.
constexpr size_t largest_file = 1 << 20;

struct Words {
  PluralRule rule;
  std::array<std::vector<std::string>, entry_count> forms;  // the sentences, then the faces; empty: not given
};

Words english;
Words chosen;
std::string language_code = "en";

// The entry a name in the file stands for: a sentence's index, sentence_count + kind - 1 for "face<kind>".
int entry_of(std::string_view name) {
  for (int s = 0; s < sentence_count; ++s)
    if (name == spoken_sentences[s].name) return s;
  if (name.substr(0, 4) != "face") return -1;
  int kind = 0;
  const std::string_view digits = name.substr(4);
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), kind);
  if (error != std::errc() || end != digits.data() + digits.size() || kind < 1 || kind > face_name_count) return -1;
  return sentence_count + kind - 1;
}

char count_slot_of(int entry) { return entry < sentence_count ? spoken_sentences[entry].count_slot : '\0'; }

// Whether the bytes are UTF-8 a speech service can take: whole sequences, no control characters.
bool speakable(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
    if (length == 0 || i + length > text.size() || lead < 0x20 || lead == 0x7f) return false;
    for (size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(text[i + k]) >> 6) != 2) return false;
    i += length;
  }
  return true;
}

std::vector<std::string_view> split(std::string_view line, char separator) {
  std::vector<std::string_view> parts;
  for (size_t start = 0;;) {
    const size_t end = line.find(separator, start);
    parts.push_back(line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// A form set is sound when it has one form (or one for each of the rule's forms, for a sentence with a
// count), every form speakable and with the same slots as the English words (or, where there are none,
// as its own first form), the count's slot among them.
bool sound(int entry, const std::vector<std::string>& forms, const Words& words, const Words* reference) {
  const char count = count_slot_of(entry);
  if (forms.size() != (count ? static_cast<size_t>(words.rule.forms) : 1)) return false;
  const bool has_reference = reference && !reference->forms[static_cast<size_t>(entry)].empty();
  const std::vector<std::string>& model = has_reference ? reference->forms[static_cast<size_t>(entry)] : forms;
  for (const auto& form : forms) {
    if (form.empty() || !speakable(form) || spoken_slots(form) != spoken_slots(model[0])) return false;
    if (count && spoken_slots(form).find(count) == std::string::npos) return false;
  }
  return true;
}

// Reads a spoken file; false when it is missing, too large or has no plural rule. An entry that is
// not sound is left out, so English speaks it. `reference` is the English words a language must match.
bool read_words(const std::string& path, Words* words, const Words* reference) {
  *words = Words{};
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string text;
  char chunk[4096];
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    text.append(chunk, static_cast<size_t>(in.gcount()));
    if (text.size() > largest_file) return false;
  }
  // Every line the tool writes ends in a line break; what follows the last one is a line cut off.
  std::vector<std::string_view> lines = split(text, '\n');
  lines.pop_back();
  if (lines.empty()) return false;
  const std::vector<std::string_view> head = split(lines[0], '\t');
  if (head.size() != 2 || head[0] != "plural-forms") return false;
  words->rule = read_plural_forms(head[1]);
  if (words->rule.forms == 0) return false;
  for (size_t l = 1; l < lines.size(); ++l) {
    const std::vector<std::string_view> fields = split(lines[l], '\t');
    const int entry = entry_of(fields[0]);
    if (entry < 0 || fields.size() < 2) continue;
    std::vector<std::string> forms(fields.begin() + 1, fields.end());
    if (sound(entry, forms, *words, reference)) words->forms[static_cast<size_t>(entry)] = std::move(forms);
  }
  return true;
}

// "X/teksty.de.txt" gives "de"; the English file and any other name give "".
std::string code_of(std::string_view text_file) {
  const size_t slash = text_file.rfind('/');
  const std::string_view name = slash == std::string_view::npos ? text_file : text_file.substr(slash + 1);
  const std::string_view prefix = "teksty.", suffix = ".txt";
  if (name.size() <= prefix.size() + suffix.size() || name.substr(0, prefix.size()) != prefix ||
      name.substr(name.size() - suffix.size()) != suffix)
    return {};
  const std::string_view code = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
  for (char c : code)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return {};
  return std::string(code);
}

std::string fill(std::string_view line, const std::array<std::string_view, 4>& values) {
  std::string out;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '{' && i + 2 < line.size() && line[i + 1] >= '1' && line[i + 1] <= '4' && line[i + 2] == '}') {
      out += values[static_cast<size_t>(line[i + 1] - '1')];
      i += 2;
    } else {
      out += line[i];
    }
  }
  return out;
}

// The words for an entry with the rule that chooses among them: the language's, else English's.
const Words* words_for(int entry) {
  if (!chosen.forms[static_cast<size_t>(entry)].empty()) return &chosen;
  if (!english.forms[static_cast<size_t>(entry)].empty()) return &english;
  return nullptr;
}

}  // namespace

std::string spoken(Spoken sentence, std::string_view a, std::string_view b, std::string_view c, std::string_view d) {
  const int entry = static_cast<int>(sentence);
  if (entry < 0 || entry >= sentence_count) return {};
  const Words* words = words_for(entry);
  if (!words) return {};
  const std::array<std::string_view, 4> values = {a, b, c, d};
  const auto& forms = words->forms[static_cast<size_t>(entry)];
  size_t form = 0;
  if (const char slot = count_slot_of(entry)) {
    const std::string_view number = values[static_cast<size_t>(slot - '1')];
    // A count that is no number (never one the game passes) takes the form of 0.
    unsigned long n = 0;
    if (std::from_chars(number.data(), number.data() + number.size(), n).ec != std::errc()) n = 0;
    form = static_cast<size_t>(words->rule.form(n));
  }
  return fill(forms[form], values);
}

std::string face_name(int kind) {
  if (kind < 1 || kind > face_name_count) return {};
  const int entry = sentence_count + kind - 1;
  const Words* words = words_for(entry);
  return words ? words->forms[static_cast<size_t>(entry)][0] : std::string();
}

void choose_spoken_language(std::string_view text_file) {
  const size_t slash = text_file.rfind('/');
  const std::string folder = slash == std::string_view::npos ? "" : std::string(text_file.substr(0, slash + 1));
  read_words(folder + "mowa.txt", &english, nullptr);
  language_code = code_of(text_file);
  // A language whose file is missing or has no rule speaks English with an English voice.
  if (language_code.empty() || !read_words(folder + "mowa." + language_code + ".txt", &chosen, &english)) {
    chosen = Words{};
    language_code = "en";
  }
}

const char* spoken_language() { return language_code.c_str(); }

const char* spoken_name(Spoken sentence) { return spoken_sentences[static_cast<size_t>(sentence)].name; }
char spoken_count_slot(Spoken sentence) { return spoken_sentences[static_cast<size_t>(sentence)].count_slot; }
