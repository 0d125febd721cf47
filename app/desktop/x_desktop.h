// What the X desktop tells the game's window, read straight from the X server, and the way out when
// the X server goes away.
#pragma once

#include <string>
#include <vector>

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

// The _XSETTINGS_SETTINGS property of the XSETTINGS manager of the default screen (the owner of the
// selection _XSETTINGS_S<screen>); empty when no manager runs.
std::vector<unsigned char> x_settings_bytes();

// The RandR monitor under the pointer (the smallest, where they overlap), else the primary one, else the first; false
// when the server names no monitors (then the library's own idea of the screen stands).
bool x_opening_monitor(ScreenRect* monitor);

// Whether a window manager runs (it names itself on the root window, _NET_SUPPORTING_WM_CHECK).
bool x_window_manager_runs();

// How much the window manager's frame adds on each side of a window, as it answers
// _NET_REQUEST_FRAME_EXTENTS for a window not yet mapped. All 0 without a window manager that answers.
struct FrameExtents {
  int left = 0, right = 0, top = 0, bottom = 0;
  bool operator==(const FrameExtents&) const = default;
};
// Whether a window manager that names the request answered it; false leaves all four at 0 unknown.
bool x_frame_extents(FrameExtents* extents);

// Once the window is mapped: waits a moment for the frame the window manager has put around it
// (_NET_FRAME_EXTENTS), and when that is not the frame it told beforehand (`told`, null when it told
// none), moves the framed window so that it is centred on the work area, frame and all. Nothing when
// no frame is named in time.
void x_centre_framed_window(unsigned long window, const ScreenRect& work, const FrameExtents* told);

// Asks the window manager to switch this window into full screen or out of it, and returns at once:
// the new size comes as the window's next resize. (The library's own switch waits for the resize and
// then a fifth of a second more, all that time with the window black.)
void x_toggle_full_screen(unsigned long window);

// Has the X server fill what a resize uncovers of this window with black, at once, instead of leaving
// whatever the screen showed there (the picture it had before, the desktop behind it) until the game
// draws: black is what the margins are, and what the picture is drawn on.
void x_black_window_background(unsigned long window);

// The desktop's work area (_NET_WORKAREA of the current desktop: the screen less its panels) within
// this monitor; the whole monitor when the window manager names none.
ScreenRect x_work_area(const ScreenRect& monitor);

// From now on a lost connection to the X server ends the game at once with one line on stderr and
// status 1, after a save in progress has been written whole. Nothing else runs on the way out: the
// library's own shut-down would talk to the dead server and abort.
void end_game_when_display_lost();

// The library's X event thread is started on a lax timer slack, so its ten naps a second may each
// stretch to a second; at the end the game would wait that long for it to see that it should stop.
// The first two mark the threads the library's start-up leaves running; the last wakes them every
// 10 ms, from a thread of its own, until they have ended.
void note_threads_before_library();
void note_threads_after_library();
void wake_library_threads_until_they_end();

// The window's picture kept in the X server, shown again by it, scaled to the window's new size with
// black margins, the moment the window manager resizes or uncovers the window: a thread of ours hears
// of the change on a connection of its own and answers at once, so that the window is not left
// cleared while the game, busy drawing perhaps, has yet to hear of it. False where it cannot be done
// (no RENDER, a window of other pixels): then nothing of it runs.
bool x_start_quick_picture(unsigned long window);
// Keeps the window's whole picture: width x height pixels 0xRRGGBB, row after row, as the window
// shows it now.
void x_keep_quick_picture(const unsigned* pixels, int width, int height);
// Shows the kept picture again now, scaled to a window of this size (after the game's own quick picture,
// which the library may have put in the window at the size it had before).
void x_show_quick_picture(int width, int height);
// Waits until the X server has carried out everything asked on this connection (an Xlib Display).
void x_wait_for_connection(void* display);
// The window is about to show another picture: nothing is shown again until one is kept anew. (The
// same picture at another size is no other picture: until it is kept at the new size, the one kept
// at the old size stands for it.)
void x_drop_quick_picture();
// Whether the kept picture is the one the window shows, kept at this size of the window.
bool x_quick_picture_kept(int width, int height);
