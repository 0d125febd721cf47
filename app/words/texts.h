// The text table: every line the screens show comes from "pliki/teksty.txt", known by its index.
#pragma once

#include <string>

inline constexpr int text_count = 40;
extern std::string texts[text_count];

// Reads up to 40 lines; missing lines (or a missing file) leave their entries empty.
void load_texts(const char* path);
