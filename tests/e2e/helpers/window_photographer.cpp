// Photographs one window every few milliseconds for the window tests, far faster than a screenshot
// tool that starts anew for each picture: window_photographer WINDOW-ID FOLDER SECONDS [MS]. Each
// photograph is FOLDER/NNNN.ppm; a moment the window cannot be read (unmapped, mid-change) is skipped.
// With the folder "-", nothing is written: each photograph is one line on the standard output instead,
//   NNNN WIDTHxHEIGHT BLACK WHITE MS
// the shares (0 to 1) of black and of white pixels where the game's 800x600 frame lies in a window of
// that size (the largest 4:3 rectangle, centred), and the milliseconds since the first photograph was
// due, so that large windows can be watched for long.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

int channel(unsigned long pixel, unsigned long mask) {
  if (mask == 0) return 0;
  int shift = 0;
  while (!((mask >> shift) & 1)) ++shift;
  const unsigned long value = (pixel & mask) >> shift, top = mask >> shift;
  return static_cast<int>(value * 255 / top);
}

bool write_photograph(XImage* image, const std::string& path) {
  FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) return false;
  std::fprintf(out, "P6\n%d %d\n255\n", image->width, image->height);
  std::vector<unsigned char> row(static_cast<std::size_t>(image->width) * 3);
  // The usual 32-bit pixels are read straight from the image; any other kind goes through Xlib.
  const bool direct = image->bits_per_pixel == 32 && image->byte_order == LSBFirst;
  for (int y = 0; y < image->height; ++y) {
    const unsigned char* line = reinterpret_cast<const unsigned char*>(image->data) + y * image->bytes_per_line;
    for (int x = 0; x < image->width; ++x) {
      unsigned long pixel;
      if (direct) {
        std::uint32_t value;
        std::memcpy(&value, line + x * 4, 4);
        pixel = value;
      } else {
        pixel = XGetPixel(image, x, y);
      }
      row[x * 3] = static_cast<unsigned char>(channel(pixel, image->red_mask));
      row[x * 3 + 1] = static_cast<unsigned char>(channel(pixel, image->green_mask));
      row[x * 3 + 2] = static_cast<unsigned char>(channel(pixel, image->blue_mask));
    }
    std::fwrite(row.data(), 1, row.size(), out);
  }
  return std::fclose(out) == 0;
}

// The shares of black and of white pixels (every channel at most 8, or at least 247) where the frame
// lies, every fourth pixel each way.
void frame_shares(XImage* image, double* black, double* white) {
  const double scale = std::min(image->width / 800.0, image->height / 600.0);
  const int width = std::min(image->width, static_cast<int>(std::lround(800 * scale)));
  const int height = std::min(image->height, static_cast<int>(std::lround(600 * scale)));
  const int left = (image->width - width) / 2, top = (image->height - height) / 2;
  long dark = 0, light = 0, all = 0;
  for (int y = top; y < top + height; y += 4)
    for (int x = left; x < left + width; x += 4) {
      const unsigned long pixel = XGetPixel(image, x, y);
      const int r = channel(pixel, image->red_mask), g = channel(pixel, image->green_mask),
                b = channel(pixel, image->blue_mask);
      dark += r <= 8 && g <= 8 && b <= 8;
      light += r >= 247 && g >= 247 && b >= 247;
      ++all;
    }
  *black = all ? static_cast<double>(dark) / all : 0;
  *white = all ? static_cast<double>(light) / all : 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: window_photographer WINDOW-ID FOLDER SECONDS [MS]\n");
    return 2;
  }
  const Window window = std::strtoul(argv[1], nullptr, 0);
  const std::string folder = argv[2];
  const double seconds = std::atof(argv[3]);
  const int every_ms = argc > 4 ? std::atoi(argv[4]) : 50;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 1;
  // A window partly off the screen or mid-change cannot be read; that moment is skipped.
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  const auto start = std::chrono::steady_clock::now();
  const auto end = start + std::chrono::duration<double>(seconds);
  int count = 0;
  // Every `every_ms`, or as often as the machine allows when a photograph takes longer.
  for (auto next = start; std::chrono::steady_clock::now() < end;
       next = std::max(next + std::chrono::milliseconds(every_ms), std::chrono::steady_clock::now())) {
    std::this_thread::sleep_until(next);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) continue;
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!image) continue;
    if (folder == "-") {
      double black, white;
      frame_shares(image, &black, &white);
      const double at = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      std::printf("%04d %dx%d %.4f %.4f %.0f\n", ++count, image->width, image->height, black, white, at);
      std::fflush(stdout);
    } else {
      char name[32];
      std::snprintf(name, sizeof name, "/%04d.ppm", ++count);
      write_photograph(image, folder + name);
    }
    XDestroyImage(image);
  }
  XCloseDisplay(display);
  if (folder != "-") std::printf("%d\n", count);
  return 0;
}
