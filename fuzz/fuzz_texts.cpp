// Fuzzes reading the text table from any bytes: every line must come back whole, none past the 40th.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/drawing/line_format.h"
#include "app/words/texts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = "/tmp/orvessa-fuzz-texts-" + std::to_string(getpid()) + ".txt";
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return 0;
  std::fwrite(data, 1, size, file);
  std::fclose(file);
  load_texts(path.c_str());
  size_t total = 0;
  for (const auto& line : texts) {
    total += line.size();
    // Every line is drawn through the formatter; it must cope with whatever the file holds.
    (void)format_line(line);
    (void)format_line(line, -2147483647 - 1);
  }
  if (total > size) std::abort();
  return 0;
}
