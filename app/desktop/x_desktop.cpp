// Reading the desktop's scale and work area from X, holding the display while the library connects, and
// ending cleanly when the X server goes away.
#include "app/desktop/x_desktop.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xresource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "board/save_guard.h"

namespace {

// A short-lived connection of our own, so nothing here depends on the library's connections.
struct Connection {
  // The library's event thread shares Xlib with us; Xlib wants to know that before its first call.
  Display* display = (XInitThreads(), XOpenDisplay(nullptr));
  ~Connection() {
    if (display) XCloseDisplay(display);
  }
};

// The 32-bit values of a root window property, as longs (the way Xlib hands format-32 data out).
std::vector<long> root_property(Display* display, const char* name) {
  std::vector<long> values;
  const Atom property = XInternAtom(display, name, True);
  if (property == None) return values;
  Atom type;
  int format;
  unsigned long count, remaining;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, DefaultRootWindow(display), property, 0, 1024, False, XA_CARDINAL, &type, &format,
                         &count, &remaining, &data) == Success &&
      data && format == 32) {
    const long* longs = reinterpret_cast<const long*>(data);
    values.assign(longs, longs + count);
  }
  if (data) XFree(data);
  return values;
}

std::atomic<bool> display_lost{false};

int leave_on_lost_display(Display*) {
  // Several threads may find the connection gone; the first one out speaks and ends the game.
  if (display_lost.exchange(true))
    for (;;) pause();
  static const char line[] = "orvessa: lost the connection to the X display\n";
  [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, line, sizeof line - 1);
  hold_off_saves();
  _exit(1);
}

}  // namespace

bool x_display_reachable() { return Connection().display != nullptr; }

XDisplayHold::XDisplayHold() {
  XInitThreads();
  const char* name = std::getenv("DISPLAY");
  if (!name || !*name) return;
  // A server starting over takes some milliseconds, longer on a busy machine; one that is not there
  // at all costs a start-up this long before the game says so.
  for (int attempt = 0; attempt < 40; ++attempt) {
    if ((display_ = XOpenDisplay(nullptr))) return;
    usleep(50000);
  }
}

XDisplayHold::~XDisplayHold() {
  if (display_) XCloseDisplay(static_cast<Display*>(display_));
}

std::string x_resource_dpi() {
  Connection x;
  if (!x.display) return "";
  const char* resources = XResourceManagerString(x.display);
  if (!resources) return "";
  XrmInitialize();
  XrmDatabase database = XrmGetStringDatabase(resources);
  std::string dpi;
  char* type = nullptr;
  XrmValue value{};
  if (database && XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr)
    dpi.assign(value.addr, strnlen(value.addr, value.size));
  if (database) XrmDestroyDatabase(database);
  return dpi;
}

ScreenRect x_work_area(const ScreenRect& monitor) {
  Connection x;
  if (!x.display) return monitor;
  const std::vector<long> areas = root_property(x.display, "_NET_WORKAREA");
  const std::vector<long> current = root_property(x.display, "_NET_CURRENT_DESKTOP");
  const size_t desktop = current.empty() ? 0 : static_cast<size_t>(current[0]);
  if (areas.size() < 4 * (desktop + 1)) return monitor;
  const long* area = &areas[4 * desktop];
  // The work area spans every monitor; the part of it on this one is what the window may fill.
  const long left = std::max<long>(area[0], monitor.x);
  const long top = std::max<long>(area[1], monitor.y);
  const long right = std::min<long>(area[0] + area[2], monitor.x + monitor.width);
  const long bottom = std::min<long>(area[1] + area[3], monitor.y + monitor.height);
  if (right <= left || bottom <= top) return monitor;
  return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
          static_cast<int>(bottom - top)};
}

void end_game_when_display_lost() { XSetIOErrorHandler(leave_on_lost_display); }
