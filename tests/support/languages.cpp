// A language's lines are its text file's; its spoken words are chosen by the same file's name.
#include "tests/support/languages.h"

#include "app/words/speech_lines.h"
#include "app/words/texts.h"

std::string text_file_of(const std::string& code) {
  return std::string(ORVESSA_ASSET_DIR) + (code == "en" ? "/teksty.txt" : "/teksty." + code + ".txt");
}

void use_language(const std::string& code) {
  load_texts(text_file_of(code).c_str());
  choose_spoken_language(text_file_of(code));
}
