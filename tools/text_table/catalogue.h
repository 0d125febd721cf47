// Reading a compiled gettext catalogue (.mo) and writing the template's entries for the text table.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The translations of a catalogue, keyed by context and original as gettext joins them: the context,
// byte 4, the original. Untranslated and fuzzy messages never reach a compiled catalogue.
using Catalogue = std::map<std::string, std::string>;

// Parses the bytes of a .mo file; null when they are not one.
std::optional<Catalogue> parse_catalogue(std::string_view bytes);

std::string catalogue_key(int index, std::string_view english);

// One line for each of the 40 entries of the English table: the translation of a shown line, or the
// English line where there is none. A translation that would break the file into more lines is an error.
struct TranslatedTable {
  std::vector<std::string> lines;
  std::string error;
};
TranslatedTable translate_table(const std::vector<std::string>& english, const Catalogue& catalogue);

// The template's entries for the shown lines of the English table, in the order of the table.
std::string template_entries(const std::vector<std::string>& english);
