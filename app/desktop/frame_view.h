// Where the game's 800x600 frame lies in the window: its scale and its margins. Every screen draws in
// frame pixels and reads the pointer in frame pixels; only the window side and the drawing side that
// puts a finished frame into the window ever see window pixels, and both go through this one mapping.
#pragma once

inline constexpr int frame_width = 800;
inline constexpr int frame_height = 600;

struct FrameView {
  int window_width = frame_width;
  int window_height = frame_height;
  // Window pixels per frame pixel.
  double scale = 1;
  // The frame's place in the window, in window pixels; the rest of the window is black margin.
  int left = 0;
  int top = 0;
  int width = frame_width;
  int height = frame_height;
  bool operator==(const FrameView&) const = default;
};

// Where a frame coordinate (an edge between frame pixels) lies in the window, counted from the
// frame's left or top: a half-pixel edge goes to the next window pixel. Everything drawn at a scale
// other than 1 has its edges here, and the pointer reads the same edges back.
int frame_edge_in_window(double frame_coordinate, double scale);

// The largest 4:3 frame that fits a window of this size, centred in it.
FrameView fit_frame(int window_width, int window_height);

// The frame pixel under a window position: the one whose edges, as drawn, hold that window pixel.
// False over a margin: the pointer is then outside the frame.
bool window_to_frame(const FrameView& view, int window_x, int window_y, int* frame_x, int* frame_y);

// What the screens are handed for a window position: the frame pixel under it, or, over a margin or
// outside the window, a point above and left of the frame. Every hit area of every screen (menu
// entries, tiles, toolbars, the editor's grid and arrows) leaves out its left and top edges and lies
// inside the frame, so a click there does nothing and nothing hovers.
struct FramePoint {
  int x, y;
  bool operator==(const FramePoint&) const = default;
};
inline constexpr FramePoint outside_frame{-1, -1};
FramePoint pointer_in_frame(const FrameView& view, int window_x, int window_y);

// The view the window has now: 800x600 at scale 1 until the window side says otherwise.
const FrameView& frame_view();
void set_frame_view(const FrameView& view);

// Shows the picture last presented again, at once, in the window's current view: after a resize, a
// switch of full screen, or an uncovering. The window side calls it; the drawing side, which alone
// knows the picture, hands in how (so the calls still go one way, down).
void show_picture_again();
void set_picture_shower(void (*shower)());

// The picture on show, kept just before the window changes under it (a resize, full screen, an
// uncovering), and shown again at once in the window's new view, scaled, with its margins: the window
// has a picture at every step while the sharp one is drawn (show_picture_again). The drawing side hands
// in how; nothing is kept while the window shows no picture yet.
void keep_picture_on_show();
void show_kept_picture_at_once();
void set_quick_picture(void (*keep)(), void (*show)());
