// The spoken words' source, their template entries and the spoken files the game reads.
#include "tools/text_table/spoken.h"

#include <algorithm>

#include "app/words/spoken_slots.h"

namespace {

// Parses the source of the spoken words into entries, writes those entries for translators, and
// joins them with a catalogue into a tab-separated file. parse_spoken_source runs check_entry on
// each entry, and the two writers rely on what it establishes: one line of words, or two when
// there is a count, with the same slots and no tabs. The context function serves both the template
// and the lookup, so a translated message is found again under the name it was given.
constexpr const char* english_plural_forms = "nplurals=2; plural=(n != 1);";

// A tab needs no escape here, since check_entry refuses words that hold one.
std::string quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string context(const SpokenEntry& entry) { return "spoken." + entry.name; }

// The narrow alphabet keeps tabs and spaces out of names, which matters because a tab ends the
// name in the spoken file and a space ends it in the source.
bool valid_name(std::string_view name) {
  if (name.empty()) return false;
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; });
}

std::string check_entry(const SpokenEntry& entry) {
  const size_t wanted = entry.count_slot ? 2 : 1;
  // This comes first because the checks below read english[0], and the template and the lookup
  // read english[1] for an entry with a count.
  if (entry.english.size() != wanted)
    return "entry " + entry.name + " has " + std::to_string(entry.english.size()) + " lines of words, not " +
           std::to_string(wanted);
  for (const auto& line : entry.english) {
    if (line.find('\t') != std::string::npos) return "entry " + entry.name + " holds a tab";
    if (spoken_slots(line) != spoken_slots(entry.english[0]))
      return "the forms of entry " + entry.name + " differ in their slots";
    // Both forms must show the number, the one for a single thing included.
    if (entry.count_slot && spoken_slots(line).find(entry.count_slot) == std::string::npos)
      return "entry " + entry.name + " lacks its count's slot";
  }
  return {};
}

// The value of one header field of the catalogue's first entry, or empty.
std::string header_field(const Catalogue& catalogue, std::string_view field) {
  // Gettext keeps the header as the translation of the empty original.
  const auto header = catalogue.find("");
  if (header == catalogue.end()) return {};
  const std::string& text = header->second;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string_view line = std::string_view(text).substr(start, end - start);
    // The colon must follow at once, so a longer field name with the same beginning does not
    // match.
    if (line.substr(0, field.size()) == field && line.size() > field.size() && line[field.size()] == ':') {
      std::string_view value = line.substr(field.size() + 1);
      while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
      return std::string(value);
    }
    start = end + 1;
  }
  return {};
}

// Gives at least one part: empty text yields a single empty string, which make_spoken_file takes
// as untranslated. Two forms with a zero byte between them yield two parts.
std::vector<std::string> split_nul(std::string_view text) {
  std::vector<std::string> parts;
  for (size_t start = 0;;) {
    const size_t end = text.find('\0', start);
    parts.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

}  // namespace

SpokenSource parse_spoken_source(std::string_view text) {
  SpokenSource source;
  // Points at the entry being filled, or is null between entries. It points into source.entries,
  // whose growth may move the elements, so it is set anew after each push_back.
  SpokenEntry* entry = nullptr;
  int number = 0;
  const auto fail = [&](const std::string& what) {
    source.error = "line " + std::to_string(number) + ": " + what;
    return source;
  };
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++number;
    if (line.empty()) {
      entry = nullptr;
    } else if (line.substr(0, 2) == "#.") {
      // Notes belong between the @ line and the first words. They are told apart before the branch
      // for a plain #, which would otherwise drop them.
      if (!entry || !entry->english.empty()) return fail("a note for the translators outside an entry's head");
      entry->comments.emplace_back(line.size() > 3 ? line.substr(3) : std::string_view());
    } else if (line[0] == '#') {
      // An ordinary comment is skipped without closing the entry it stands in.
      continue;
    } else if (line[0] == '@') {
      if (entry) return fail("an entry starts without an empty line before it");
      SpokenEntry next;
      const size_t space = line.find(' ');
      // For "@removed {1}" the space is at 8, so the name is the 7 characters after the @ and the
      // rest is the slot, stored as '1'.
      next.name = std::string(line.substr(1, space == std::string_view::npos ? std::string_view::npos : space - 1));
      if (space != std::string_view::npos) {
        const std::string_view slot = line.substr(space + 1);
        if (slot.size() != 3 || slot[0] != '{' || slot[1] < '1' || slot[1] > '4' || slot[2] != '}')
          return fail("a count's slot is written {1} to {4}");
        next.count_slot = slot[1];
      }
      if (!valid_name(next.name)) return fail("an entry's name is made of a-z, 0-9 and _");
      // Two entries of one name would share a context in the template and a name in the spoken
      // file.
      for (const auto& known : source.entries)
        if (known.name == next.name) return fail("a second entry named " + next.name);
      source.entries.push_back(next);
      entry = &source.entries.back();
    } else {
      if (!entry) return fail("words outside an entry");
      entry->english.emplace_back(line);
    }
  }
  // An entry's words follow its head, so it can be judged only once everything is read. These
  // errors name the entry instead of a line number.
  for (const auto& e : source.entries)
    if (const std::string error = check_entry(e); !error.empty()) {
      source.error = error;
      return source;
    }
  if (source.entries.empty()) source.error = "no entries";
  return source;
}

std::string spoken_template_entries(const std::vector<SpokenEntry>& entries) {
  std::string out;
  for (const auto& entry : entries) {
    out += "\n";
    for (const auto& comment : entry.comments) out += "#. " + comment + "\n";
    if (entry.count_slot)
      out += std::string("#. The number in {") + entry.count_slot +
             "} chooses the form, by the Plural-Forms rule of the header.\n";
    out += "msgctxt " + quoted(context(entry)) + "\n";
    out += "msgid " + quoted(entry.english[0]) + "\n";
    if (entry.count_slot) {
      out += "msgid_plural " + quoted(entry.english[1]) + "\n";
      // Two empty forms mirror the two English ones; a catalogue may bring another number, and
      // make_spoken_file writes out as many as it finds.
      out += "msgstr[0] \"\"\nmsgstr[1] \"\"\n";
    } else {
      out += "msgstr \"\"\n";
    }
  }
  return out;
}

SpokenFile make_spoken_file(const std::vector<SpokenEntry>& entries, const Catalogue* catalogue) {
  SpokenFile file;
  // The English rule picks form 0 for a count of 1 and form 1 for any other, 0 included, matching
  // the order of the two English lines.
  const std::string plural_forms = catalogue ? header_field(*catalogue, "Plural-Forms") : english_plural_forms;
  if (plural_forms.empty()) {
    file.error = "the catalogue's header has no Plural-Forms";
    return file;
  }
  file.text = "plural-forms\t" + plural_forms + "\n";
  for (const auto& entry : entries) {
    std::vector<std::string> forms = entry.english;
    if (catalogue) {
      std::string key = context(entry) + '\x04' + entry.english[0];
      // Gettext stores a plural message's original as both English forms with a zero byte between
      // them, so the key must hold both to be found.
      if (entry.count_slot) key += '\0' + entry.english[1];
      const auto found = catalogue->find(key);
      if (found == catalogue->end()) continue;
      forms = split_nul(found->second);
      // A form left empty leaves the whole entry to English, as gettext would show the English words.
      if (std::any_of(forms.begin(), forms.end(), [](const std::string& f) { return f.empty(); })) continue;
      // Without a count there is no number to choose a form by, so exactly one is accepted.
      if (!entry.count_slot && forms.size() != 1) {
        file.error = "entry " + entry.name + " is translated with plural forms";
        return file;
      }
    }
    std::string line = entry.name;
    for (const auto& form : forms) {
      // Tabs separate the forms and line breaks the entries, so either one inside a form would be
      // read as a new field or entry.
      if (form.find_first_of("\t\r\n") != std::string::npos) {
        file.error = "the translation of " + entry.name + " holds a tab or a line break";
        return file;
      }
      // The first English form can stand for both, as check_entry made sure that their slots
      // agree.
      if (spoken_slots(form) != spoken_slots(entry.english[0])) {
        file.error = "the translation of " + entry.name + " does not keep the slots " + spoken_slots(entry.english[0]);
        return file;
      }
      line += '\t' + form;
    }
    file.text += line + "\n";
  }
  return file;
}
