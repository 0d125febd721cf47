// Choosing the opening scale from what the desktop says; a pure function, so a table can test it.
#include "app/desktop/window_size.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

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

// Dots per inch as a scale: 96 is 1, rounded down to a half, never below 1.
bool scale_of_dpi(double dpi, double* scale) {
  if (!std::isfinite(dpi) || dpi <= 0 || dpi > 96 * 64) return false;
  *scale = std::max(1.0, std::floor(dpi / 96 * 2) / 2);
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
  if (errno != 0 || *end != '\0') return false;
  return scale_of_dpi(dpi, scale);
}

// The manager's own choice, when it makes one.
bool settings_scale(const DesktopSettings& settings, double* scale) {
  if (settings.window_scaling_factor >= 2 && settings.window_scaling_factor <= 64) {
    *scale = settings.window_scaling_factor;
    return true;
  }
  if (settings.xft_dpi_1024 > 0 && scale_of_dpi(settings.xft_dpi_1024 / 1024.0, scale)) return true;
  if (settings.window_scaling_factor == 1) {
    *scale = 1;
    return true;
  }
  return false;
}

// The XSETTINGS byte format: a byte order, three bytes unused, a serial, a count of settings, then each
// setting: its type (0 a whole number, 1 a string, 2 a colour), a byte unused, the length of its name,
// the name padded to four bytes, the serial it last changed in, and its value.
class SettingsReader {
 public:
  SettingsReader(const unsigned char* bytes, std::size_t size) : bytes_(bytes), size_(size) {}

  bool byte_order() {
    if (size_ < 4 || bytes_[0] > 1) return false;
    most_significant_first_ = bytes_[0] == 1;
    at_ = 4;
    return true;
  }
  bool skip(std::size_t count) {
    if (count > size_ - at_) return false;
    at_ += count;
    return true;
  }
  bool card8(unsigned* value) {
    if (at_ >= size_) return false;
    *value = bytes_[at_++];
    return true;
  }
  bool card(std::size_t width, std::uint32_t* value) {
    if (width > size_ - at_) return false;
    *value = 0;
    for (std::size_t i = 0; i < width; ++i) {
      const unsigned byte = bytes_[at_ + (most_significant_first_ ? i : width - 1 - i)];
      *value = (*value << 8) | byte;
    }
    at_ += width;
    return true;
  }
  // A string of `length` bytes padded to four.
  bool text(std::size_t length, std::string_view* value) {
    const std::size_t padded = (length + 3) / 4 * 4;
    if (length > size_ || padded > size_ - at_) return false;
    *value = std::string_view(reinterpret_cast<const char*>(bytes_ + at_), length);
    at_ += padded;
    return true;
  }

 private:
  const unsigned char* bytes_;
  std::size_t size_;
  std::size_t at_ = 0;
  bool most_significant_first_ = false;
};

}  // namespace

DesktopSettings read_desktop_settings(const unsigned char* bytes, std::size_t size) {
  DesktopSettings settings;
  SettingsReader in(bytes, size);
  std::uint32_t serial, count;
  if (!bytes || !in.byte_order() || !in.card(4, &serial) || !in.card(4, &count)) return settings;
  for (std::uint32_t i = 0; i < count; ++i) {
    unsigned type;
    std::uint32_t name_length, changed, value;
    std::string_view name;
    if (!in.card8(&type) || !in.skip(1) || !in.card(2, &name_length) || !in.text(name_length, &name) ||
        !in.card(4, &changed))
      return settings;
    if (type == 0) {
      if (!in.card(4, &value)) return settings;
      // A whole number is signed; nothing below 1 means anything here.
      const auto number = static_cast<std::int32_t>(value);
      if (number < 1) continue;
      if (name == "Gdk/WindowScalingFactor") settings.window_scaling_factor = number;
      if (name == "Xft/DPI") settings.xft_dpi_1024 = number;
    } else if (type == 1) {
      std::string_view ignored;
      if (!in.card(4, &value) || !in.text(value, &ignored)) return settings;
    } else if (type == 2) {
      if (!in.skip(8)) return settings;
    } else {
      return settings;
    }
  }
  return settings;
}

double opening_scale(const ScaleSources& sources, int room_width, int room_height) {
  double scale = 1;
  if (!whole_scale(sources.gdk_scale, &scale) && !settings_scale(sources.settings, &scale) &&
      !dpi_scale(sources.xft_dpi, &scale))
    scale = 1;
  if (room_width <= 0 || room_height <= 0) return scale;
  while (scale > 1 && (frame_width * scale > room_width || frame_height * scale > room_height)) scale -= 0.5;
  return std::max(1.0, scale);
}
