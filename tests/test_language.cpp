// The choice of the text file from the locale: a table of environments and shipped files to the file read.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "app/words/language.h"

namespace {

// Runs choose_text_file against made-up environments and file sets, so neither the process
// environment nor the disk affects the result. Each table row goes through choice, which wraps the
// row's map and the shipped set as the two callbacks and hands back the chosen path. The last test
// passes its own callbacks instead, to record which paths are asked for.
struct ChoiceCase {
  const char* story;
  std::map<std::string, std::string> environment;
  const char* read;
};

// The languages this table pretends to ship.
const std::set<std::string> shipped = {"pliki/teksty.de.txt", "pliki/teksty.pl.txt", "pliki/teksty.pt_BR.txt",
                                       "pliki/teksty.sr.txt", "pliki/teksty.fr.txt"};

std::string choice(const std::map<std::string, std::string>& environment, const std::set<std::string>& files) {
  return choose_text_file(
      [&](const char* name) {
        const auto found = environment.find(name);
        // A null pointer means the variable is not set, while an entry holding "" comes back as an
        // empty string, so the table can test both. The pointer leads into the caller's map, which
        // outlives the call.
        return found == environment.end() ? nullptr : found->second.c_str();
      },
      [&](const std::string& path) { return files.contains(path); });
}

TEST(LanguageChoice, FollowsTheLocaleTheWayGettextDoes) {
  // Only a plain C or POSIX locale switches LANGUAGE off: C.UTF-8 with "::pl:" still gives pl. A
  // malformed entry is dropped whole, so "de/../pl" does not count as de and the search goes on to
  // fr.
  const ChoiceCase cases[] = {
      {"nothing set: the C locale", {}, "pliki/teksty.txt"},
      {"LANG alone", {{"LANG", "de_DE.UTF-8"}}, "pliki/teksty.de.txt"},
      {"LANGUAGE list, first entry missing",
       {{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "ja:pl:de"}},
       "pliki/teksty.pl.txt"},
      {"LANGUAGE wins over the locale", {{"LANG", "pl_PL.UTF-8"}, {"LANGUAGE", "de"}}, "pliki/teksty.de.txt"},
      {"LANGUAGE is ignored under LANG=C", {{"LANG", "C"}, {"LANGUAGE", "de"}}, "pliki/teksty.txt"},
      {"LANGUAGE is ignored under LC_ALL=POSIX",
       {{"LC_ALL", "POSIX"}, {"LANG", "de_DE"}, {"LANGUAGE", "de"}},
       "pliki/teksty.txt"},
      {"LANGUAGE is ignored with no locale at all", {{"LANGUAGE", "de"}}, "pliki/teksty.txt"},
      {"LC_ALL before LC_MESSAGES before LANG",
       {{"LC_ALL", "fr_FR"}, {"LC_MESSAGES", "pl_PL"}, {"LANG", "de_DE"}},
       "pliki/teksty.fr.txt"},
      {"LC_MESSAGES before LANG", {{"LC_MESSAGES", "pl_PL"}, {"LANG", "de_DE"}}, "pliki/teksty.pl.txt"},
      {"an empty variable counts as not set",
       {{"LC_ALL", ""}, {"LANG", "pl_PL"}, {"LANGUAGE", ""}},
       "pliki/teksty.pl.txt"},
      {"ll_CC first", {{"LANG", "pt_BR.UTF-8"}}, "pliki/teksty.pt_BR.txt"},
      {"ll_CC missing falls back to ll", {{"LANG", "de_AT.UTF-8"}}, "pliki/teksty.de.txt"},
      {"the modifier is dropped", {{"LANG", "sr_RS.UTF-8@latin"}, {"LANGUAGE", "sr@latin"}}, "pliki/teksty.sr.txt"},
      {"an unknown language gives English", {{"LANG", "xx_YY.UTF-8"}}, "pliki/teksty.txt"},
      {"Portuguese of Portugal has no file here", {{"LANG", "pt_PT.UTF-8"}}, "pliki/teksty.txt"},
      {"English in the list stops the search", {{"LANG", "de_DE"}, {"LANGUAGE", "en_GB:de"}}, "pliki/teksty.txt"},
      {"C in the list stops the search", {{"LANG", "de_DE"}, {"LANGUAGE", "C:de"}}, "pliki/teksty.txt"},
      {"empty entries are skipped", {{"LANG", "C.UTF-8"}, {"LANGUAGE", "::pl:"}}, "pliki/teksty.pl.txt"},
      {"a path in the list is no language",
       {{"LANG", "de_DE"}, {"LANGUAGE", "../../etc/x:de/../pl:fr"}},
       "pliki/teksty.fr.txt"},
      {"a path as the locale is no language", {{"LANG", "../de"}}, "pliki/teksty.txt"},
  };
  for (const auto& c : cases) EXPECT_EQ(choice(c.environment, shipped), c.read) << c.story;
}

TEST(LanguageChoice, AsksOnlyForFilesOfWellFormedCodes) {
  std::set<std::string> asked;
  choose_text_file(
      [](const char* name) -> const char* {
        // A real locale is needed here, since LANGUAGE would be ignored without one.
        if (std::string(name) == "LANG") return "de_DE.UTF-8";
        if (std::string(name) == "LANGUAGE") return "/tmp/x:..:de_CH.ISO-8859-1@euro:DE:de_de";
        return nullptr;
      },
      [&](const std::string& path) {
        asked.insert(path);
        // Denying every file keeps the search going to the end of the list.
        return false;
      });
  // The third entry loses its charset and modifier, then gives de_CH and de. No de_DE path
  // appears, so LANG adds nothing once LANGUAGE is in use, and the fallback teksty.txt is returned
  // without being asked for. A set ignores order and repeats.
  EXPECT_EQ(asked, (std::set<std::string>{"pliki/teksty.de_CH.txt", "pliki/teksty.de.txt"}));
}

}  // namespace
