// The spoken words: reading their English source (assets/mowa.txt), writing their entries of the
// translators' template, and writing a language's spoken file from its compiled catalogue.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/text_table/catalogue.h"

struct SpokenEntry {
  std::string name;                   // "removed"; its context in the template is "spoken.removed"
  char count_slot = 0;                // '1'..'4' for a sentence told with a count, 0 for none
  std::vector<std::string> comments;  // the notes for the translators
  std::vector<std::string> english;   // one line, or the form for one and the form for more
};

struct SpokenSource {
  std::vector<SpokenEntry> entries;
  std::string error;  // empty when the source is sound
};
SpokenSource parse_spoken_source(std::string_view text);

// The template's entries for the spoken words, in the order of the source.
std::string spoken_template_entries(const std::vector<SpokenEntry>& entries);

// A spoken file: its first line "plural-forms<TAB><the catalogue's Plural-Forms>", then a line
// "<name><TAB><form>[<TAB><form>...]" for each entry the catalogue translates, in the catalogue's own
// forms; entries it leaves out are spoken in English. Null catalogue: the English file, every entry.
struct SpokenFile {
  std::string text;
  std::string error;
};
SpokenFile make_spoken_file(const std::vector<SpokenEntry>& entries, const Catalogue* catalogue);
