// The one mapping between frame pixels and window pixels.
#include "app/desktop/frame_view.h"

#include <algorithm>
#include <cmath>

namespace {
FrameView current_view;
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
  // A window pixel belongs to the frame pixel its centre falls in.
  *frame_x = std::min(frame_width - 1, static_cast<int>(std::floor((x + 0.5) / view.scale)));
  *frame_y = std::min(frame_height - 1, static_cast<int>(std::floor((y + 0.5) / view.scale)));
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
