// Choosing the opening scale from what the desktop says; a pure function, so a table can test it.
#include "app/desktop/window_size.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "app/desktop/frame_view.h"

namespace {

// A whole number written plainly ("2", not "2.0", " 2" or "+2"); beyond 64 no desktop means it.
bool whole_scale(const char* text, double* scale) {
  if (!text || !*text || std::strlen(text) > 2) return false;
  for (const char* c = text; *c; ++c)
    if (*c < '0' || *c > '9') return false;
  const int value = std::atoi(text);
  if (value < 1) return false;
  *scale = value;
  return true;
}

// The X resource is a number of dots per inch, possibly with a fraction ("96", "144.0").
bool dpi_scale(const char* text, double* scale) {
  if (!text || !*text) return false;
  errno = 0;
  char* end = nullptr;
  const double dpi = std::strtod(text, &end);
  if (!end || end == text) return false;
  while (*end == ' ' || *end == '\t') ++end;
  if (errno != 0 || *end != '\0' || !std::isfinite(dpi) || dpi <= 0 || dpi > 96 * 64) return false;
  *scale = std::max(1.0, std::floor(dpi / 96 * 2) / 2);
  return true;
}

}  // namespace

double opening_scale(const char* gdk_scale, const char* xft_dpi, int work_width, int work_height) {
  double scale = 1;
  if (!whole_scale(gdk_scale, &scale) && !dpi_scale(xft_dpi, &scale)) scale = 1;
  if (work_width <= 0 || work_height <= 0) return scale;
  while (scale > 1 && (frame_width * scale > work_width || frame_height * scale > work_height)) scale -= 0.5;
  return std::max(1.0, scale);
}
