// Reading the desktop's scale, monitors, work area and window frames from X; holding the display while
// the library connects; a black background for the window; the library's threads woken at the end; and
// ending cleanly when the X server goes away.
#include "app/desktop/x_desktop.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xresource.h>
#include <X11/extensions/Xrandr.h>
#include <dirent.h>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "board/save_guard.h"

namespace {

// A short-lived connection of our own, so nothing here depends on the library's connections.
struct OwnConnection {
  // The library's event thread shares Xlib with us; Xlib wants to know that before its first call.
  Display* display = (XInitThreads(), XOpenDisplay(nullptr));
  ~OwnConnection() {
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

// The values of a window property of any type and format, as bytes (format 8) or longs (format 32).
template <typename Value>
std::vector<Value> window_property(Display* display, Window window, Atom property, Atom type, int format) {
  std::vector<Value> values;
  Atom actual_type;
  int actual_format;
  unsigned long count, remaining;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, property, 0, 1 << 16, False, type, &actual_type, &actual_format, &count,
                         &remaining, &data) == Success &&
      data && actual_format == format && actual_type == type) {
    const Value* first = reinterpret_cast<const Value*>(data);
    values.assign(first, first + count);
  }
  if (data) XFree(data);
  return values;
}

// Four sides of a frame, each of a plausible width.
bool frame_sides_make_sense(const std::vector<long>& sides) {
  return sides.size() >= 4 &&
         std::all_of(sides.begin(), sides.begin() + 4, [](long side) { return side >= 0 && side < 1000; });
}

bool window_manager_supports(Display* display, const char* hint) {
  const Atom wanted = XInternAtom(display, hint, True);
  const Atom supported = XInternAtom(display, "_NET_SUPPORTED", True);
  if (wanted == None || supported == None) return false;
  const std::vector<long> atoms = window_property<long>(display, DefaultRootWindow(display), supported, XA_ATOM, 32);
  return std::find(atoms.begin(), atoms.end(), static_cast<long>(wanted)) != atoms.end();
}

// The threads of this process, by id.
std::vector<long> own_threads() {
  std::vector<long> ids;
  if (DIR* tasks = opendir("/proc/self/task")) {
    while (const dirent* entry = readdir(tasks))
      if (entry->d_name[0] != '.') ids.push_back(std::atol(entry->d_name));
    closedir(tasks);
  }
  std::sort(ids.begin(), ids.end());
  return ids;
}

std::vector<long> threads_before_library, library_threads;

// A signal that does nothing but cut a thread's nap short: a wait it interrupts returns at once.
int wake_signal() { return SIGRTMIN + 3; }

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

bool x_display_reachable() { return OwnConnection().display != nullptr; }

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
  OwnConnection x;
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

std::vector<unsigned char> x_settings_bytes() {
  OwnConnection x;
  if (!x.display) return {};
  const std::string selection = "_XSETTINGS_S" + std::to_string(DefaultScreen(x.display));
  const Atom owner_atom = XInternAtom(x.display, selection.c_str(), True);
  const Atom settings = XInternAtom(x.display, "_XSETTINGS_SETTINGS", True);
  if (owner_atom == None || settings == None) return {};
  const Window owner = XGetSelectionOwner(x.display, owner_atom);
  if (owner == None) return {};
  // The manager may go away between the two calls; its window is then gone and the read fails.
  const auto ignore = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  std::vector<unsigned char> bytes = window_property<unsigned char>(x.display, owner, settings, settings, 8);
  XSync(x.display, False);
  XSetErrorHandler(ignore);
  return bytes;
}

bool x_opening_monitor(ScreenRect* monitor) {
  OwnConnection x;
  if (!x.display) return false;
  int event_base, error_base, major = 0, minor = 0;
  if (!XRRQueryExtension(x.display, &event_base, &error_base) || !XRRQueryVersion(x.display, &major, &minor) ||
      major * 100 + minor < 105)
    return false;
  int count = 0;
  XRRMonitorInfo* monitors = XRRGetMonitors(x.display, DefaultRootWindow(x.display), True, &count);
  if (!monitors) return false;
  Window root, child;
  int pointer_x = 0, pointer_y = 0, window_x, window_y;
  unsigned mask;
  const bool pointer_known = XQueryPointer(x.display, DefaultRootWindow(x.display), &root, &child, &pointer_x,
                                           &pointer_y, &window_x, &window_y, &mask);
  // Monitors may overlap (a server may keep one for its whole screen beside those it was given): of
  // those under the pointer the smallest is the one the player looks at.
  int chosen = -1;
  for (int i = 0; i < count; ++i) {
    const XRRMonitorInfo& m = monitors[i];
    const bool under_pointer = pointer_known && pointer_x >= m.x && pointer_x < m.x + m.width && pointer_y >= m.y &&
                               pointer_y < m.y + m.height;
    if (under_pointer && (chosen < 0 || static_cast<long>(m.width) * m.height <
                                            static_cast<long>(monitors[chosen].width) * monitors[chosen].height))
      chosen = i;
  }
  for (int i = 0; i < count && chosen < 0; ++i)
    if (monitors[i].primary) chosen = i;
  if (chosen < 0 && count > 0) chosen = 0;
  if (chosen >= 0) *monitor = {monitors[chosen].x, monitors[chosen].y, monitors[chosen].width, monitors[chosen].height};
  XRRFreeMonitors(monitors);
  return chosen >= 0;
}

bool x_window_manager_runs() {
  OwnConnection x;
  if (!x.display) return false;
  const Atom check = XInternAtom(x.display, "_NET_SUPPORTING_WM_CHECK", True);
  return check != None && !window_property<long>(x.display, DefaultRootWindow(x.display), check, XA_WINDOW, 32).empty();
}

bool x_frame_extents(FrameExtents* extents) {
  *extents = {};
  OwnConnection x;
  if (!x.display || !window_manager_supports(x.display, "_NET_REQUEST_FRAME_EXTENTS")) return false;
  Display* display = x.display;
  const Window root = DefaultRootWindow(display);
  // A window of our own, never mapped, that the window manager frames in thought only.
  XSetWindowAttributes attributes{};
  attributes.event_mask = PropertyChangeMask;
  const Window probe = XCreateWindow(display, root, 0, 0, 1, 1, 0, CopyFromParent, InputOutput, CopyFromParent,
                                     CWEventMask, &attributes);
  const Atom request = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
  const Atom answer = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = probe;
  event.xclient.message_type = request;
  event.xclient.format = 32;
  XSendEvent(display, root, False, SubstructureNotifyMask | SubstructureRedirectMask, &event);
  XFlush(display);
  // A window manager that names the request answers at once; a hung one is not waited for long.
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
  std::vector<long> sides;
  while (sides.size() < 4 && std::chrono::steady_clock::now() < give_up) {
    while (XPending(display)) {
      XNextEvent(display, &event);
      if (event.type == PropertyNotify && event.xproperty.atom == answer)
        sides = window_property<long>(display, probe, answer, XA_CARDINAL, 32);
    }
    if (sides.size() >= 4) break;
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    poll(&connection, 1, 20);
  }
  XDestroyWindow(display, probe);
  if (!frame_sides_make_sense(sides)) return false;
  *extents = {static_cast<int>(sides[0]), static_cast<int>(sides[1]), static_cast<int>(sides[2]),
              static_cast<int>(sides[3])};
  return true;
}

void x_centre_framed_window(unsigned long window, const ScreenRect& work, const FrameExtents* told) {
  OwnConnection x;
  if (!x.display || window == 0 || work.width <= 0 || work.height <= 0) return;
  Display* display = x.display;
  const Atom named = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
  // The manager names the frame as it frames the window, just after the window is mapped.
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::milliseconds(1000);
  std::vector<long> sides;
  while (!frame_sides_make_sense(sides) && std::chrono::steady_clock::now() < give_up) {
    sides = window_property<long>(display, window, named, XA_CARDINAL, 32);
    if (!frame_sides_make_sense(sides)) usleep(10000);
  }
  if (!frame_sides_make_sense(sides)) return;
  // A frame as told has placed the window already. (Nor is the window's place read here: a manager
  // may not have put it in its frame yet when the frame is named.)
  const FrameExtents drawn{static_cast<int>(sides[0]), static_cast<int>(sides[1]), static_cast<int>(sides[2]),
                           static_cast<int>(sides[3])};
  if (told && *told == drawn) return;
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) return;
  const int framed_width = attributes.width + drawn.left + drawn.right;
  const int framed_height = attributes.height + drawn.top + drawn.bottom;
  // The frame's top-left is what a move of a framed window places.
  const int left = work.x + std::max(0, (work.width - framed_width) / 2);
  const int top = work.y + std::max(0, (work.height - framed_height) / 2);
  XMoveWindow(display, window, left, top);
  XSync(display, False);
}

void x_toggle_full_screen(unsigned long window) {
  OwnConnection x;
  if (!x.display || window == 0) return;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(x.display, "_NET_WM_STATE", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = 2;  // toggle
  event.xclient.data.l[1] = static_cast<long>(XInternAtom(x.display, "_NET_WM_STATE_FULLSCREEN", False));
  event.xclient.data.l[3] = 1;  // asked by the application itself
  XSendEvent(x.display, DefaultRootWindow(x.display), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XFlush(x.display);
}

void x_black_window_background(unsigned long window) {
  OwnConnection x;
  if (!x.display || window == 0) return;
  XSetWindowAttributes attributes{};
  attributes.background_pixel = BlackPixel(x.display, DefaultScreen(x.display));
  // Nothing of the old picture is kept in place either: all of a resized window is black until drawn.
  attributes.bit_gravity = ForgetGravity;
  XChangeWindowAttributes(x.display, window, CWBackPixel | CWBitGravity, &attributes);
  XClearWindow(x.display, window);
  XSync(x.display, False);
}

ScreenRect x_work_area(const ScreenRect& monitor) {
  OwnConnection x;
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

void note_threads_before_library() { threads_before_library = own_threads(); }

void note_threads_after_library() {
  library_threads.clear();
  const std::vector<long> now = own_threads();
  std::set_difference(now.begin(), now.end(), threads_before_library.begin(), threads_before_library.end(),
                      std::back_inserter(library_threads));
}

void wake_library_threads_until_they_end() {
  if (library_threads.empty()) return;
  struct sigaction action {};
  action.sa_handler = [](int) {};
  sigemptyset(&action.sa_mask);
  if (sigaction(wake_signal(), &action, nullptr) != 0) return;
  std::thread([threads = library_threads] {
    const long process = getpid();
    for (;;) {
      bool any_left = false;
      for (const long thread : threads) any_left |= syscall(SYS_tgkill, process, thread, wake_signal()) == 0;
      if (!any_left) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }).detach();
}
