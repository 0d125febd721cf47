// The words of a line as a reader takes them: runs of letters and digits, whatever quotes, spaces and
// punctuation a language puts between them, in lower case, so that "Steine" and "steine" are one word.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The words of a UTF-8 line, each in lower case; Latin and Cyrillic letters, any other character parts
// them (a byte that starts no valid sequence too).
std::vector<std::string> words_of(std::string_view line);

// The last character of a line that is not a space, a closing quote or a closing bracket, as a code point;
// 0 for a line that holds none.
long last_mark(std::string_view line);
