// Loading the text table.
#include "app/words/texts.h"

#include <fstream>

std::string texts[text_count];

void load_texts(const char* path) {
  std::ifstream file(path, std::ios::binary);
  for (auto& line : texts) {
    if (!std::getline(file, line)) {
      line.clear();
      continue;
    }
    // A CR right before the LF belongs to the line end, whatever platform wrote the file.
    if (!file.eof() && !line.empty() && line.back() == '\r') line.pop_back();
  }
}
