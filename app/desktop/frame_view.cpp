// The one mapping between frame pixels and window pixels.
#include "app/desktop/frame_view.h"

#include <algorithm>
#include <cmath>

namespace {
FrameView current_view;
}  // namespace

int frame_edge_in_window(double frame_coordinate, double scale) {
  return static_cast<int>(std::lround(frame_coordinate * scale));
}

namespace {

// The frame pixel drawn over window pixel `at` (counted from the frame's edge): the last one whose
// left edge lies at or before it. The division only guesses; the edges themselves decide, so a window
// pixel on a half-pixel edge answers for what is drawn there and not for its neighbour.
int frame_pixel_at(int at, double scale, int frame_size) {
  int pixel = std::clamp(static_cast<int>(std::floor((at + 0.5) / scale)), 0, frame_size - 1);
  while (pixel > 0 && frame_edge_in_window(pixel, scale) > at) --pixel;
  while (pixel + 1 < frame_size && frame_edge_in_window(pixel + 1, scale) <= at) ++pixel;
  return pixel;
}

}  // namespace

FrameView fit_frame(int window_width, int window_height) {
  FrameView view;
  view.window_width = window_width;
  view.window_height = window_height;
  view.scale =
      std::min(static_cast<double>(window_width) / frame_width, static_cast<double>(window_height) / frame_height);
  view.width = std::min(window_width, static_cast<int>(std::lround(frame_width * view.scale)));
  view.height = std::min(window_height, static_cast<int>(std::lround(frame_height * view.scale)));
  view.left = (window_width - view.width) / 2;
  view.top = (window_height - view.height) / 2;
  return view;
}

bool window_to_frame(const FrameView& view, int window_x, int window_y, int* frame_x, int* frame_y) {
  const int x = window_x - view.left;
  const int y = window_y - view.top;
  if (x < 0 || y < 0 || x >= view.width || y >= view.height) return false;
  *frame_x = frame_pixel_at(x, view.scale, frame_width);
  *frame_y = frame_pixel_at(y, view.scale, frame_height);
  return true;
}

FramePoint pointer_in_frame(const FrameView& view, int window_x, int window_y) {
  FramePoint point;
  return window_to_frame(view, window_x, window_y, &point.x, &point.y) ? point : outside_frame;
}

const FrameView& frame_view() { return current_view; }

void set_frame_view(const FrameView& view) { current_view = view; }

namespace {
void (*picture_shower)() = nullptr;
}

void set_picture_shower(void (*shower)()) { picture_shower = shower; }

void show_picture_again() {
  if (picture_shower) picture_shower();
}

namespace {
void (*picture_keeper)() = nullptr;
void (*kept_picture_shower)() = nullptr;
}  // namespace

void set_quick_picture(void (*keep)(), void (*show)()) {
  picture_keeper = keep;
  kept_picture_shower = show;
}

void keep_picture_on_show() {
  if (picture_keeper) picture_keeper();
}

void show_kept_picture_at_once() {
  if (kept_picture_shower) kept_picture_shower();
}
