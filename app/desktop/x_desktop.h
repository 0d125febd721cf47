// What the X desktop tells the game's window, read straight from the X server, and the way out when
// the X server goes away.
#pragma once

#include <string>

struct ScreenRect {
  int x = 0, y = 0, width = 0, height = 0;
};

// Whether the X display named by DISPLAY can be opened.
bool x_display_reachable();

// A connection of our own to the display named by DISPLAY, held while the library opens its own. An X
// server starts over whenever its last client leaves, and closes unanswered a connection that arrives
// in that moment; the library then carries on as if there were no display at all, and only installing
// the mouse fails. A fresh server, whose first client has just looked and left, is in that moment
// often. While a connection of ours stands the server cannot start over, and opening this one waits
// such a moment out: it tries again for a second or two before it gives up.
class XDisplayHold {
 public:
  XDisplayHold();
  ~XDisplayHold();
  XDisplayHold(const XDisplayHold&) = delete;
  XDisplayHold& operator=(const XDisplayHold&) = delete;

 private:
  void* display_ = nullptr;  // Xlib's Display, kept out of this header
};

// The Xft.dpi resource of the display named by DISPLAY; empty when it is not set or there is no display.
std::string x_resource_dpi();

// The desktop's work area (_NET_WORKAREA of the current desktop: the screen less its panels) within
// this monitor; the whole monitor when the window manager names none.
ScreenRect x_work_area(const ScreenRect& monitor);

// From now on a lost connection to the X server ends the game at once with one line on stderr and
// status 1, after a save in progress has been written whole. Nothing else runs on the way out: the
// library's own shut-down would talk to the dead server and abort.
void end_game_when_display_lost();
