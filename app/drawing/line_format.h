// The formatting text call's own printf: a line of the text table is a format string when it is drawn.
#pragma once

#include <string>
#include <string_view>

// Our own tiny printf for the lines of the text file: "%%" gives "%", and when a value is given the first
// %d or %i (with optional flags and width) shows it. Any other '%' stands as it is, so a line can never
// make us read an argument that was not passed.
std::string format_line(std::string_view line);
std::string format_line(std::string_view line, int value);
