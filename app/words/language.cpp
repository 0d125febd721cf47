// Choosing the text file from LANGUAGE, LC_ALL, LC_MESSAGES and LANG, as gettext chooses a catalogue.
#include "app/words/language.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace {

// gettext counts a variable that is set but empty as not set.
std::string_view variable(const EnvironmentLookup& environment, const char* name) {
  const char* value = environment(name);
  return value ? std::string_view(value) : std::string_view();
}

bool is_c_locale(std::string_view locale) { return locale.empty() || locale == "C" || locale == "POSIX"; }

bool lower_letters(std::string_view s) {
  if (s.size() < 2 || s.size() > 3) return false;
  for (char c : s)
    if (c < 'a' || c > 'z') return false;
  return true;
}

// A territory is two capital letters or three digits (as in es_419).
bool territory(std::string_view s) {
  if (s.size() == 2) return s[0] >= 'A' && s[0] <= 'Z' && s[1] >= 'A' && s[1] <= 'Z';
  if (s.size() == 3) {
    for (char c : s)
      if (c < '0' || c > '9') return false;
    return true;
  }
  return false;
}

struct LanguageCode {
  std::string_view language, territory;  // territory empty when the entry names none
};

// Splits "ll_CC.codeset@modifier". The code becomes part of a file name, so an entry that is not
// made of letters (and digits for a territory) in that shape is no language at all, never a path.
bool parse_entry(std::string_view entry, LanguageCode* code) {
  entry = entry.substr(0, entry.find('@'));
  entry = entry.substr(0, entry.find('.'));
  const size_t underscore = entry.find('_');
  code->language = entry.substr(0, underscore);
  code->territory = underscore == std::string_view::npos ? std::string_view() : entry.substr(underscore + 1);
  return lower_letters(code->language) && (code->territory.empty() || territory(code->territory));
}

std::string text_file(std::string_view code) { return "pliki/teksty." + std::string(code) + ".txt"; }

}  // namespace

std::string choose_text_file(const EnvironmentLookup& environment, const FileCheck& exists) {
  std::string_view locale;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    locale = variable(environment, name);
    if (!locale.empty()) break;
  }
  if (is_c_locale(locale)) return english_text_file;
  std::string_view list = variable(environment, "LANGUAGE");
  if (list.empty()) list = locale;

  while (!list.empty()) {
    const size_t colon = list.find(':');
    const std::string_view entry = list.substr(0, colon);
    list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
    // As in gettext, C in the list stands for the untranslated texts, and so does our source language.
    if (entry == "C" || entry == "POSIX") break;
    LanguageCode code;
    if (!parse_entry(entry, &code)) continue;
    if (code.language == "en") break;
    if (!code.territory.empty()) {
      std::string full = text_file(std::string(code.language) + "_" + std::string(code.territory));
      if (exists(full)) return full;
    }
    if (exists(text_file(code.language))) return text_file(code.language);
  }
  return english_text_file;
}

std::string chosen_text_file() {
  return choose_text_file([](const char* name) { return std::getenv(name); },
                          [](const std::string& path) {
                            std::error_code ignored;
                            return std::filesystem::is_regular_file(path, ignored);
                          });
}
