// The size the window opens at: the desktop's scale, lowered until the framed window fits its work area.
#pragma once

#include <cstddef>

// What an XSETTINGS manager announces about the desktop's scale; 0 where it says nothing.
struct DesktopSettings {
  // Gdk/WindowScalingFactor: whole window pixels per desktop pixel.
  int window_scaling_factor = 0;
  // Xft/DPI, in 1024ths of a dot per inch.
  int xft_dpi_1024 = 0;
  bool operator==(const DesktopSettings&) const = default;
};

// Reads the two settings out of an _XSETTINGS_SETTINGS property, in either byte order. Anything cut
// short or malformed stops the reading; what was read whole before it counts.
DesktopSettings read_desktop_settings(const unsigned char* bytes, std::size_t size);

// Where the desktop's scale may be found, in the order it is looked for. Either text may be null: not set.
struct ScaleSources {
  const char* gdk_scale = nullptr;
  DesktopSettings settings;
  const char* xft_dpi = nullptr;
};

// The scale s of the opening window, 800s x 600s:
// - GDK_SCALE when it is a whole number of 1 or more;
// - else the XSETTINGS manager's Gdk/WindowScalingFactor when it is 2 or more;
// - else its Xft/DPI / 96 rounded down to a half (192 gives 2, 144 gives 1.5), never below 1;
// - else 1 when the manager's factor is 1;
// - else the Xft.dpi resource, as Xft/DPI;
// - else 1;
// then lowered by halves, never below 1, until the window fits a room of this size: the work area on
// its monitor less the window manager's frame (a size of 0 or less is unknown and lowers nothing).
double opening_scale(const ScaleSources& sources, int room_width, int room_height);
