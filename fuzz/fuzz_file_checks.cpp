// Fuzzes the structure walks that stand between a player's replaced picture or sound and its decoder.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/assets/file_checks.h"

namespace {

// What a program or a camera may leave after the end: a whole file stays whole with it.
constexpr std::string_view trailer("\xFF\xD8 trailing IEND data \0\xFF", 24);

void check(bool (*is_whole)(std::string_view), const std::string& bytes) {
  if (is_whole(bytes) && !is_whole(bytes + std::string(trailer))) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A copy exactly as long as the input, so a read one byte past its end is caught.
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  check(jpeg_is_whole, bytes);
  check(png_is_whole, bytes);
  check(wav_is_whole, bytes);
  return 0;
}
