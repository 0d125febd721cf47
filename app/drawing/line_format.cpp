// Our own tiny printf for the lines the screens draw through the formatting text call.
#include "app/drawing/line_format.h"

#include <algorithm>

namespace {

// Length of an integer conversion starting at line[at] == '%', or 0 if there is none there.
size_t integer_conversion_length(std::string_view line, size_t at, bool* left, bool* zero, bool* plus, bool* space,
                                 int* width) {
  size_t i = at + 1;
  *left = *zero = *plus = *space = false;
  for (; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '-')
      *left = true;
    else if (c == '0')
      *zero = true;
    else if (c == '+')
      *plus = true;
    else if (c == ' ')
      *space = true;
    else
      break;
  }
  *width = 0;
  // A leading 0 was already taken as a flag, so "%05d" gets its width of 5 here. The cap of 999
  // keeps a long run of digits from overflowing, while the loop still steps past all of them.
  for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i)
    *width = std::min(*width * 10 + (line[i] - '0'), 999);
  if (i < line.size() && (line[i] == 'd' || line[i] == 'i')) return i + 1 - at;
  return 0;
}

std::string render_integer(int value, bool left, bool zero, bool plus, bool space, int width) {
  // Widened before negating, because the lowest int has no positive counterpart in int.
  std::string digits = std::to_string(static_cast<long long>(value) < 0 ? -static_cast<long long>(value)
                                                                        : static_cast<long long>(value));
  std::string sign = value < 0 ? "-" : plus ? "+" : space ? " " : "";
  const int pad = width - static_cast<int>(sign.size() + digits.size());
  if (pad <= 0) return sign + digits;
  // Left wins over zero, and zeros go between sign and digits: -42 in width 5 gives "-42  ",
  // "-0042" or, with neither flag, "  -42".
  if (left) return sign + digits + std::string(pad, ' ');
  if (zero) return sign + std::string(pad, '0') + digits;
  return std::string(pad, ' ') + sign + digits;
}

std::string format(std::string_view line, const int* value) {
  std::string out;
  out.reserve(line.size() + 8);
  // No value counts as one already used, so the null pointer is never read.
  bool value_used = value == nullptr;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] != '%') {
      out += line[i];
      continue;
    }
    // Tested before the conversion, so "%%d" gives the text "%d" and leaves the value for a later
    // one.
    if (i + 1 < line.size() && line[i + 1] == '%') {
      out += '%';
      ++i;
      continue;
    }
    bool left, zero, plus, space;
    int width;
    const size_t length = integer_conversion_length(line, i, &left, &zero, &plus, &space, &width);
    if (!value_used && length > 0) {
      out += render_integer(*value, left, zero, plus, space, width);
      value_used = true;
      // One less than the length, as the loop's own ++i takes the last step.
      i += length - 1;
      continue;
    }
    out += '%';
  }
  return out;
}

}  // namespace

std::string format_line(std::string_view line) { return format(line, nullptr); }

std::string format_line(std::string_view line, int value) { return format(line, &value); }
