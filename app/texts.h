// The text table: every line the screens show comes from "pliki/teksty.txt", known by its index.
#pragma once

#include <string>
#include <string_view>

inline constexpr int text_count = 40;
extern std::string texts[text_count];

// Reads up to 40 lines; missing lines (or a missing file) leave their entries empty.
void load_texts(const char* path);

// Our own tiny printf for the lines of the text file: "%%" gives "%", and when a value is given the first
// %d or %i (with optional flags and width) shows it. Any other '%' stands as it is, so a line can never
// make us read an argument that was not passed.
std::string format_line(std::string_view line);
std::string format_line(std::string_view line, int value);
