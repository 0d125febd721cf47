// Fuzzes reading a spoken file and its plural rule from any bytes: as the language's file and as the
// English one, then every sentence said with counts at the edges of the numbers.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "app/words/plural_rule.h"
#include "app/words/speech_lines.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path folder = "/tmp/orvessa-fuzz-spoken-" + std::to_string(getpid());
  static const bool made = std::filesystem::create_directories(folder) || true;
  (void)made;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  for (const char* name : {"mowa.txt", "mowa.xx.txt"}) std::ofstream(folder / name, std::ios::binary) << bytes;
  choose_spoken_language((folder / "teksty.xx.txt").string());

  // A header is read straight from the bytes too, so the expression parser meets them whole.
  const PluralRule rule = read_plural_forms(bytes);
  for (const unsigned long n : {0UL, 1UL, 21UL, 4294967295UL, ~0UL}) {
    const int form = rule.form(n);
    if (form < 0 || (rule.forms > 0 && form >= rule.forms)) std::abort();
  }
  for (int s = 0; s < static_cast<int>(Spoken::count); ++s)
    for (const char* count : {"0", "1", "21", "18446744073709551615", "-1", "x"}) {
      const std::string said = spoken(static_cast<Spoken>(s), count, count, count, count);
      // Each three-byte slot becomes at most twenty bytes of its value.
      if (said.size() > 7 * size + 1) std::abort();
    }
  for (int kind = 0; kind <= face_name_count + 1; ++kind) (void)face_name(kind);
  return 0;
}
