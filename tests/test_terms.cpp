// One word for one thing: every language names the board, a tile, a layout and a tile's picture with the
// words its screens show, in its speech and in its desktop entry and AppStream file alike. The words are
// po/terms.txt's, kept beside the translations.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/words/speech_lines.h"
#include "app/words/text_places.h"
#include "tests/support/languages.h"
#include "tests/support/words.h"
#include "tools/text_table/catalogue.h"

namespace fs = std::filesystem;

namespace {

const char* const things[] = {"board", "tile", "layout", "picture"};

std::vector<std::string> read_lines(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> shipped_codes() {
  std::vector<std::string> codes{"en"};
  for (const auto& code : read_lines(fs::path(ORVESSA_SOURCE_DIR) / "po" / "LINGUAS"))
    if (!code.empty() && code[0] != '#') codes.push_back(code);
  return codes;
}

// Language, then thing, then the forms of its word, the first of them its head word.
using Forms = std::vector<std::string>;
using Terms = std::map<std::string, std::map<std::string, Forms>>;

// "<language> <thing> <form> [<form>...]" a line; "#" starts a note.
Terms read_terms(const std::string& text) {
  Terms terms;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string code, thing, form;
    fields >> code >> thing;
    auto& forms = terms[code][thing];
    while (fields >> form)
      for (const std::string& word : words_of(form))
        if (std::find(forms.begin(), forms.end(), word) == forms.end()) forms.push_back(word);
  }
  return terms;
}

bool uses(const std::vector<std::string>& words, const Forms& forms) {
  return std::any_of(words.begin(), words.end(),
                     [&](const std::string& w) { return std::find(forms.begin(), forms.end(), w) != forms.end(); });
}

// A word of the thing in a longer text: one of its forms, or a word made from the head word (a compound
// or an inflection the screens need not show, such as "indelingseditor" or "disposiciones").
bool names(const std::vector<std::string>& words, const Forms& forms) {
  return uses(words, forms) ||
         std::any_of(words.begin(), words.end(), [&](const std::string& w) { return w.rfind(forms[0], 0) == 0; });
}

// The spoken file as the build made it: each entry's forms by name, the face names left out.
std::map<std::string, std::vector<std::string>> read_spoken(const std::string& code) {
  std::map<std::string, std::vector<std::string>> entries;
  const fs::path file = fs::path(ORVESSA_ASSET_DIR) / (code == "en" ? "mowa.txt" : "mowa." + code + ".txt");
  for (const std::string& line : read_lines(file)) {
    std::vector<std::string> fields;
    std::stringstream in(line);
    for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
    if (fields.size() < 2 || fields[0] == "plural-forms" || fields[0].rfind("face", 0) == 0) continue;
    entries[fields[0]].assign(fields.begin() + 1, fields.end());
  }
  return entries;
}

// The words of every line the screens show.
std::vector<std::string> shown_words(const std::string& code) {
  const std::vector<std::string> lines = read_lines(text_file_of(code));
  std::vector<std::string> words;
  for (const TextPlace& place : text_places)
    if (static_cast<size_t>(place.index) < lines.size())
      for (std::string& word : words_of(lines[static_cast<size_t>(place.index)])) words.push_back(std::move(word));
  return words;
}

// The words a speech, a desktop entry or an AppStream file must use for each thing, wherever the English
// uses the English word: a sentence about the board says the language's word for the board.
struct Check {
  std::string where, english, translated;
};

std::vector<std::string> wrong_words(const Terms& terms, const std::string& code, const std::vector<Check>& checks,
                                     bool compounds) {
  std::vector<std::string> wrong;
  for (const char* thing : things) {
    const Forms& english = terms.at("en").at(thing);
    const Forms& forms = terms.at(code).at(thing);
    if (forms.empty()) continue;
    for (const Check& c : checks) {
      if (!uses(words_of(c.english), english)) continue;
      const std::vector<std::string> words = words_of(c.translated);
      if (!(compounds ? names(words, forms) : uses(words, forms)))
        wrong.push_back(c.where + " \"" + c.translated + "\" lacks the word for the " + thing);
    }
  }
  return wrong;
}

Terms shipped_terms() {
  std::ifstream in(fs::path(ORVESSA_SOURCE_DIR) / "po" / "terms.txt", std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return read_terms(all.str());
}

// The messages of the desktop entry and the AppStream file, the English words with the language's: the
// messages without a context in the language's compiled catalogue. English reads them from any catalogue.
std::vector<Check> desktop_messages(const std::string& code) {
  const std::string from = code == "en" ? shipped_codes().at(1) : code;
  std::ifstream in(fs::path(ORVESSA_BINARY_DIR) / "po" / (from + ".mo"), std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  std::vector<Check> messages;
  if (const auto catalogue = parse_catalogue(bytes.str()))
    for (const auto& [key, translation] : *catalogue)
      if (!key.empty() && key.find('\x04') == std::string::npos)
        messages.push_back({"message", key, code == "en" ? key : translation});
  return messages;
}

// The table: every language shipped has a word for each thing and nothing else; its head word is one the
// language's screens show, and every other form is one its screens, its speech or its desktop entry and
// AppStream file use, so that no form stands in the table for nothing.
TEST(Terms, EveryLanguageHasAShownWordForEachThing) {
  const Terms terms = shipped_terms();
  const std::vector<std::string> codes = shipped_codes();
  for (const auto& [code, table] : terms) {
    EXPECT_NE(std::find(codes.begin(), codes.end(), code), codes.end()) << code << " is not shipped";
    for (const auto& [thing, forms] : table)
      EXPECT_NE(std::find(std::begin(things), std::end(things), thing), std::end(things)) << code << ": " << thing;
  }
  for (const std::string& code : codes) {
    SCOPED_TRACE(code);
    ASSERT_TRUE(terms.count(code)) << "po/terms.txt has no words for " << code;
    const std::vector<std::string> shown = shown_words(code);
    ASSERT_FALSE(shown.empty());
    std::vector<std::string> used = shown;
    for (const auto& [name, forms] : read_spoken(code))
      for (const std::string& form : forms)
        for (std::string& word : words_of(form)) used.push_back(std::move(word));
    const std::vector<Check> messages = desktop_messages(code);
    ASSERT_FALSE(messages.empty()) << "no desktop entry or AppStream messages";
    for (const Check& message : messages)
      for (std::string& word : words_of(message.translated)) used.push_back(std::move(word));
    for (const char* thing : things) {
      const auto found = terms.at(code).find(thing);
      ASSERT_NE(found, terms.at(code).end()) << "no word for the " << thing;
      ASSERT_FALSE(found->second.empty()) << "no word for the " << thing;
      EXPECT_NE(std::find(shown.begin(), shown.end(), found->second[0]), shown.end())
          << "\"" << found->second[0] << "\", the word for the " << thing << ", is shown on no screen";
      for (const std::string& form : found->second)
        EXPECT_NE(std::find(used.begin(), used.end(), form), used.end())
            << "\"" << form << "\", a form of the word for the " << thing << ", is used nowhere";
    }
  }
}

// Every spoken sentence whose English names a thing names it with the language's word for it, in every
// form of a counted sentence.
TEST(Terms, TheSpeechSaysTheWordsTheScreensShow) {
  const Terms terms = shipped_terms();
  const auto english = read_spoken("en");
  ASSERT_FALSE(english.empty());
  for (const std::string& code : shipped_codes()) {
    SCOPED_TRACE(code);
    ASSERT_TRUE(terms.count(code));
    const auto spoken = read_spoken(code);
    std::vector<Check> checks;
    for (const auto& [name, forms] : english) {
      const auto said = spoken.find(name);
      ASSERT_NE(said, spoken.end()) << name;
      std::string all_english;
      for (const std::string& form : forms) all_english += form + " ";
      for (const std::string& form : said->second) checks.push_back({"spoken." + name, all_english, form});
    }
    for (const std::string& wrong : wrong_words(terms, code, checks, false)) ADD_FAILURE() << wrong;
  }
}

// The desktop entry and the AppStream file name each thing as the screens do.
TEST(Terms, TheDesktopEntryAndTheAppStreamFileUseThemToo) {
  const Terms terms = shipped_terms();
  for (const std::string& code : shipped_codes()) {
    if (code == "en") continue;
    SCOPED_TRACE(code);
    const std::vector<Check> messages = desktop_messages(code);
    ASSERT_GT(messages.size(), 5u) << "the catalogue holds no desktop entry or AppStream messages";
    for (const std::string& wrong : wrong_words(terms, code, messages, true)) ADD_FAILURE() << wrong;
  }
}

// The check itself, on a small table: the wrong word for a thing is found, in speech and in a compound.
TEST(Terms, AWordThatIsNotTheTablesIsFound) {
  const Terms terms = read_terms(
      "en board board\nen tile tile tiles\nen layout layout\nen picture picture\n"
      "pl board planszę plansza\npl tile kamień kamienie kamieni\npl layout układ\npl picture obrazkiem\n"
      "de board Brett\nde tile Stein Steine\nde layout Layout\nde picture Bild\n");
  const std::vector<Check> spoken = {{"removed", "pair removed, {1} tiles left", "para zdjęta, zostało {1} płytek"},
                                     {"layer", "layer {1}, {2} tiles", "warstwa {1}, {2} kamieni"},
                                     {"saved", "layout saved", "Układ zapisany"}};
  EXPECT_EQ(wrong_words(terms, "pl", spoken, false),
            std::vector<std::string>{"removed \"para zdjęta, zostało {1} płytek\" lacks the word for the tile"});
  const std::vector<Check> desktop = {{"summary", "Calm tile-matching solitaire", "Ruhiges Solitär mit Steinpaaren"},
                                      {"comment", "Clear a heap of tiles", "Räume einen Haufen Kacheln ab"}};
  EXPECT_EQ(wrong_words(terms, "de", desktop, true),
            std::vector<std::string>{"comment \"Räume einen Haufen Kacheln ab\" lacks the word for the tile"});
  EXPECT_EQ(wrong_words(terms, "de", desktop, false).size(), 2u) << "a compound is no form of its own";
}

}  // namespace
