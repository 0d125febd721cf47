// Reading a window's pixels back from the X server.
#include "tests/support/window_pixels.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <allegro5/allegro_opengl.h>
#include <allegro5/allegro_x.h>

#include <cstddef>

uint64_t window_hash(ALLEGRO_DISPLAY* display) {
  // The library hands out the window system's entry points as untyped addresses.
  auto* current_display = reinterpret_cast<Display* (*)()>(al_get_opengl_proc_address("glXGetCurrentDisplay"));
  // There is a display connection here only while a GLX context is current on the calling thread;
  // otherwise the answer is 0.
  Display* x = current_display ? current_display() : nullptr;
  if (!x) return 0;
  const int width = al_get_display_width(display), height = al_get_display_height(display);
  XImage* image = XGetImage(x, al_get_x_window_id(display), 0, 0, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), AllPlanes, ZPixmap);
  if (!image) return 0;
  // Each pixel is mixed in by an xor and then a multiplication, so the hash depends on the pixels'
  // order as well as their colours.
  uint64_t hash = 1469598103934665603ull;
  for (int y = 0; y < height; ++y) {
    if (image->bits_per_pixel == 32) {
      // Rows are stepped by bytes_per_line, since they may be padded. The mask drops the top byte,
      // which is no part of a 24-bit colour.
      const auto* row =
          reinterpret_cast<const uint32_t*>(image->data + static_cast<ptrdiff_t>(y) * image->bytes_per_line);
      for (int x_at = 0; x_at < width; ++x_at) hash = (hash ^ (row[x_at] & 0xffffff)) * 1099511628211ull;
    } else {
      for (int x_at = 0; x_at < width; ++x_at)
        hash = (hash ^ (XGetPixel(image, x_at, y) & 0xffffff)) * 1099511628211ull;
    }
  }
  // This frees the pixel data too, so no row may be read after it.
  XDestroyImage(image);
  return hash;
}
