// Splitting lines into words for the tests of the translations.
#include "tests/support/words.h"

namespace {

// The code points of a UTF-8 line; -1 for a byte that starts no valid sequence.
std::vector<long> code_points(std::string_view line) {
  std::vector<long> out;
  for (size_t i = 0; i < line.size();) {
    const auto lead = static_cast<unsigned char>(line[i]);
    // The lead byte's high bits give the length: 0xC3 >> 5 is 6, so two bytes. A continuation byte
    // (0x80 to 0xBF) matches no case and gets 0.
    const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
    long cp = length == 1 ? lead : lead & (0x3f >> (length - 1));
    bool valid = length > 0 && i + length <= line.size();
    // Each following byte must start with the bits 10 and adds six bits: 0xC3 0xA4 gives 3, then 3
    // << 6 | 0x24 = 0xE4.
    for (size_t k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(line[i + k]);
      valid = (next >> 6) == 2;
      cp = (cp << 6) | (next & 0x3f);
    }
    out.push_back(valid ? cp : -1);
    // After a bad sequence only one byte is skipped, so a good character right behind it is kept:
    // 0xC3 followed by 'a' gives -1, 'a'.
    i += valid ? length : 1;
  }
  return out;
}

bool letter(long cp) {
  // The -1 of a bad byte falls in none of these ranges and so ends a word; 0xD7 and 0xF7 are the
  // signs for times and divide.
  return (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z') || (cp >= '0' && cp <= '9') ||
         (cp >= 0xC0 && cp <= 0x24F && cp != 0xD7 && cp != 0xF7) || (cp >= 0x400 && cp <= 0x4FF);
}

// Lower case for the letters the shipped languages use: ASCII, Latin-1, Latin Extended-A, Cyrillic.
long lower(long cp) {
  if (cp >= 'A' && cp <= 'Z') return cp + 32;
  if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) return cp + 32;
  // Here capitals are even and the small letter follows (0x104 to 0x105); in the next ranges
  // capitals are odd (0x141 to 0x142).
  if ((cp >= 0x100 && cp <= 0x137) || (cp >= 0x14A && cp <= 0x177)) return cp % 2 == 0 ? cp + 1 : cp;
  if ((cp >= 0x139 && cp <= 0x148) || (cp >= 0x179 && cp <= 0x17E)) return cp % 2 == 1 ? cp + 1 : cp;
  if (cp == 0x178) return 0xFF;
  if (cp >= 0x410 && cp <= 0x42F) return cp + 32;
  if (cp >= 0x400 && cp <= 0x40F) return cp + 80;
  if (cp >= 0x490 && cp <= 0x4BF) return cp % 2 == 0 ? cp + 1 : cp;
  return cp;
}

void append_utf8(std::string* out, long cp) {
  // Three bytes are the most written here. That is enough for words_of(), since letter() passes
  // nothing above 0x4FF.
  if (cp < 0x80) {
    *out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    *out += static_cast<char>(0xC0 | (cp >> 6));
    *out += static_cast<char>(0x80 | (cp & 0x3f));
  } else {
    *out += static_cast<char>(0xE0 | (cp >> 12));
    *out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
    *out += static_cast<char>(0x80 | (cp & 0x3f));
  }
}

}  // namespace

std::vector<std::string> words_of(std::string_view line) {
  std::vector<std::string> words;
  std::string word;
  for (const long cp : code_points(line)) {
    if (letter(cp)) {
      append_utf8(&word, lower(cp));
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  // A word that runs to the end of the line has no separator to push it.
  if (!word.empty()) words.push_back(word);
  return words;
}

long last_mark(std::string_view line) {
  const std::vector<long> cps = code_points(line);
  // The index is tested before it is lowered, so it reaches 0 without wrapping and an empty line
  // skips the loop. "Done.)" gives '.', and a bad last byte gives -1.
  for (size_t i = cps.size(); i-- > 0;) {
    const long cp = cps[i];
    const bool closing = cp == ' ' || cp == 0xA0 || cp == 0x202F || cp == ')' || cp == '"' || cp == 0xBB ||
                         cp == 0x201C || cp == 0x201D || cp == 0x2019;
    if (!closing) return cp;
  }
  return 0;
}
