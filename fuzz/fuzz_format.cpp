// Fuzzes the formatter of text lines: any line, with and without the number, never reads past the line.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/drawing/line_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int value = 0;
  if (size >= sizeof value) {
    std::memcpy(&value, data, sizeof value);
    data += sizeof value;
    size -= sizeof value;
  }
  const std::string line(reinterpret_cast<const char*>(data), size);
  const std::string plain = format_line(line);
  const std::string numbered = format_line(line, value);
  // Without a number the result only ever shrinks ("%%" becomes "%"); a number adds at most a padded integer.
  if (plain.size() > line.size()) std::abort();
  if (numbered.size() > line.size() + 1000 + 11) std::abort();
  return 0;
}
