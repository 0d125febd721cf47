// The compiled catalogue's layout (a header, then two tables of length and offset pairs pointing at the
// originals and the translations), and the template's entries with what translators need to know.
#include "tools/text_table/catalogue.h"

#include <cstdint>

#include "app/words/text_places.h"

namespace {

// Turns the bytes of a compiled catalogue into a map, puts its translations into the English
// table, and writes the template entries those translations start from. parse_catalogue checks the
// magic number, which also settles the byte order, then fetches each pair of strings by the
// lengths and offsets in the two tables. translate_table finds a line by the key catalogue_key
// builds, and template_entries writes the same index as the message's context, so the two must
// keep agreeing.
constexpr uint32_t mo_magic = 0x950412de;

// A word of the file in the byte order its magic number shows.
struct WordReader {
  std::string_view bytes;
  bool swapped = false;
  bool read(size_t at, uint32_t* word) const {
    // The position is tested first so that the subtraction cannot wrap below zero. With 10 bytes,
    // a word at 8 is refused because only 2 remain.
    if (at > bytes.size() || bytes.size() - at < 4) return false;
    uint32_t w = 0;
    for (int i = 0; i < 4; ++i) {
      // Going through unsigned char keeps a byte of 0x80 or more from being sign-extended over the
      // other bits.
      const auto byte = static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i]));
      w |= swapped ? byte << (8 * (3 - i)) : byte << (8 * i);
    }
    *word = w;
    return true;
  }
};

bool read_string(const WordReader& reader, uint32_t table, uint32_t n, std::string* out) {
  uint32_t length, offset;
  // A row is 8 bytes, length then offset: for a table at 28, row 3 has its length at 52 and its
  // offset at 56.
  if (!reader.read(size_t{table} + 8 * size_t{n}, &length) || !reader.read(size_t{table} + 8 * size_t{n} + 4, &offset))
    return false;
  if (offset > reader.bytes.size() || reader.bytes.size() - offset < length) return false;
  *out = std::string(reader.bytes.substr(offset, length));
  return true;
}

std::string quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    if (c == '\t') {
      out += "\\t";
      continue;
    }
    out += c;
  }
  return out + "\"";
}

const char* font_name(TextFont font) { return font == TextFont::large ? "size 22" : "size 18"; }

}  // namespace

std::optional<Catalogue> parse_catalogue(std::string_view bytes) {
  WordReader reader{bytes};
  uint32_t magic;
  if (!reader.read(0, &magic)) return std::nullopt;
  if (magic != mo_magic) {
    reader.swapped = true;
    // The same four bytes are read again in the other order; if they still don't match, this is no
    // catalogue.
    if (!reader.read(0, &magic) || magic != mo_magic) return std::nullopt;
  }
  uint32_t count, originals, translations;
  if (!reader.read(8, &count) || !reader.read(12, &originals) || !reader.read(16, &translations)) return std::nullopt;
  Catalogue catalogue;
  for (uint32_t n = 0; n < count; ++n) {
    std::string original, translation;
    if (!read_string(reader, originals, n, &original) || !read_string(reader, translations, n, &translation))
      return std::nullopt;
    // The length kept any zero bytes inside the strings, which make_spoken_file needs to tell
    // plural forms apart. The header lands under the empty key.
    catalogue[original] = translation;
  }
  return catalogue;
}

std::string catalogue_key(int index, std::string_view english) {
  return std::to_string(index) + '\x04' + std::string(english);
}

TranslatedTable translate_table(const std::vector<std::string>& english, const Catalogue& catalogue) {
  TranslatedTable table;
  table.lines = english;
  table.lines.resize(40);
  for (const TextPlace& place : text_places) {
    const auto found = catalogue.find(catalogue_key(place.index, english[place.index]));
    // The line stays as copied from the English table.
    if (found == catalogue.end() || found->second.empty()) continue;
    // The table is known by line number, so a break inside one line would shift every line after
    // it.
    if (found->second.find_first_of("\r\n") != std::string::npos) {
      table.error = "the translation of line " + std::to_string(place.index) + " holds a line break";
      return table;
    }
    table.lines[place.index] = found->second;
  }
  return table;
}

std::string template_entries(const std::vector<std::string>& english) {
  std::string out;
  for (size_t p = 0; p < std::size(text_places); ++p) {
    const TextPlace& place = text_places[p];
    // A line drawn in two places is one message; the entry of its first place lists them all.
    if (p > 0 && text_places[p - 1].index == place.index) continue;
    out += "\n";
    int room = room_width(place);
    for (size_t q = p; q < std::size(text_places) && text_places[q].index == place.index; ++q) {
      out += "#. " + std::string(text_places[q].where) + ".\n";
      // The narrowest room wins: places 200 and 150 wide are announced as 150.
      room = std::min(room, room_width(text_places[q]));
    }
    out += "#. Room: " + std::to_string(room) + " pixels wide at " + font_name(place.font) + ".\n";
    if (place.set != CaptionSet::none)
      out +=
          "#. Should the best word not fit, every caption of its row is drawn smaller, down to size 16;\n"
          "#. shorten a word only where even size 16 cannot hold it.\n";
    if (place.format) out += "#, c-format\n";
    out += "msgctxt \"" + std::to_string(place.index) + "\"\n";
    out += "msgid " + quoted(english[place.index]) + "\n";
    out += "msgstr \"\"\n";
  }
  return out;
}
