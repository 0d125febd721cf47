// Reading the desktop's scale, monitors, work area and window frames from X; holding the display while
// the library connects; a black background for the window; the picture the X server shows again at
// once; the library's threads woken at the end; and ending cleanly when the X server goes away.
#include "app/desktop/x_desktop.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xresource.h>
#include <X11/extensions/Xrandr.h>
#include <X11/extensions/Xrender.h>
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
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/desktop/frame_view.h"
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

namespace {

// The window's picture as the X server itself keeps it, for the moment the window manager changes the
// window: a thread of ours, on a connection of its own, hears of the change as soon as the server
// makes it, and has the server paint the kept picture scaled into the cleared window at once, before
// the game has heard of it at all. The game's own quick picture and then the sharp one follow.
struct QuickPicture {
  std::mutex lock;
  Display* keeper = nullptr;  // the game's side: puts the pixels in
  Window window = 0;
  int depth = 0;
  Visual* visual = nullptr;  // the window's, as the game's side knows it
  Pixmap kept = 0;
  int width = 0, height = 0;  // the kept picture's size, the window's size when it was kept
  bool current = false;       // whether the window shows the kept picture (or it scaled)
  XRenderPictFormat* keeper_format = nullptr;
  Picture keeper_window = 0;  // the window, and black, as the game's side paints them
  GC keeper_black = nullptr;
};
QuickPicture quick;
Display* quick_watcher = nullptr;

// An error on our own two connections (the window gone as the game ends, say) is no reason to end the
// game; any other goes where it went before.
XErrorHandler error_handler_before = nullptr;
int quiet_on_our_connections(Display* display, XErrorEvent* error) {
  if (display == quick.keeper || display == quick_watcher) return 0;
  return error_handler_before ? error_handler_before(display, error) : 0;
}

// Paints the kept picture into a window of this size, as the game's quick picture does: the frame's
// part scaled into the new frame's place, nearest pixel, and the margins black.
void paint_quick_picture(Display* display, XRenderPictFormat* format, Picture window_picture, GC black, int width,
                         int height) {
  if (!quick.current || !quick.kept) return;
  const FrameView from = fit_frame(quick.width, quick.height), to = fit_frame(width, height);
  XRectangle margins[4] = {
      {0, 0, static_cast<unsigned short>(width), static_cast<unsigned short>(to.top)},
      {0, static_cast<short>(to.top + to.height), static_cast<unsigned short>(width),
       static_cast<unsigned short>(height - to.top - to.height)},
      {0, static_cast<short>(to.top), static_cast<unsigned short>(to.left), static_cast<unsigned short>(to.height)},
      {static_cast<short>(to.left + to.width), static_cast<short>(to.top),
       static_cast<unsigned short>(width - to.left - to.width), static_cast<unsigned short>(to.height)}};
  XFillRectangles(display, quick.window, black, margins, 4);
  const Picture source = XRenderCreatePicture(display, quick.kept, format, 0, nullptr);
  XTransform scale = {{{XDoubleToFixed(static_cast<double>(from.width) / to.width), 0, XDoubleToFixed(from.left)},
                       {0, XDoubleToFixed(static_cast<double>(from.height) / to.height), XDoubleToFixed(from.top)},
                       {0, 0, XDoubleToFixed(1)}}};
  XRenderSetPictureTransform(display, source, &scale);
  XRenderSetPictureFilter(display, source, FilterNearest, nullptr, 0);
  XRenderComposite(display, PictOpSrc, source, None, window_picture, 0, 0, 0, 0, to.left, to.top, to.width, to.height);
  XRenderFreePicture(display, source);
  XSync(display, False);
}

// A compositing window manager on a busy machine may miss the window's drawing just as it maps or
// changes the window, and go on showing black where the window lies until the window draws again; so
// the picture on show is painted again, the same pixels, a few times in the seconds after a change.
constexpr std::chrono::milliseconds shown_again_after[] = {
    std::chrono::milliseconds(300), std::chrono::milliseconds(1000), std::chrono::milliseconds(3000)};

void watch_window(Display* display, XRenderPictFormat* format, Window window, int width, int height) {
  using Clock = std::chrono::steady_clock;
  const Picture window_picture = XRenderCreatePicture(display, window, format, 0, nullptr);
  XGCValues values{};
  values.foreground = BlackPixel(display, DefaultScreen(display));
  GC black = XCreateGC(display, window, GCForeground, &values);
  // Only where the screen is composited: without a compositor the window shows what was drawn into it.
  const std::string compositor = "_NET_WM_CM_S" + std::to_string(DefaultScreen(display));
  const Atom compositor_selection = XInternAtom(display, compositor.c_str(), False);
  const auto shown_again_from = [&] {
    return XGetSelectionOwner(display, compositor_selection) != None ? 0 : std::size(shown_again_after);
  };
  // The window has just been mapped.
  Clock::time_point changed = Clock::now();
  size_t shown_again = shown_again_from();
  for (;;) {
    if (!XPending(display)) {
      int wait = -1;
      if (shown_again < std::size(shown_again_after)) {
        const auto left = changed + shown_again_after[shown_again] - Clock::now();
        wait = static_cast<int>(std::max<long>(0, std::chrono::ceil<std::chrono::milliseconds>(left).count()));
      }
      pollfd connection = {ConnectionNumber(display), POLLIN, 0};
      if (poll(&connection, 1, wait) == 0) {
        ++shown_again;
        // A change just come in goes first: it may have made the window another size.
        if (XPending(display)) continue;
        const std::lock_guard<std::mutex> held(quick.lock);
        // Only a picture of the window's very size: never a scaled one over the sharp picture.
        if (quick.width == width && quick.height == height)
          paint_quick_picture(display, format, window_picture, black, width, height);
        continue;
      }
    }
    XEvent event;
    XNextEvent(display, &event);
    bool repaint = false;
    // Everything that has come, taken together: the newest size, painted once.
    for (;;) {
      if (event.type == ConfigureNotify && event.xconfigure.window == window &&
          (event.xconfigure.width != width || event.xconfigure.height != height)) {
        width = event.xconfigure.width;
        height = event.xconfigure.height;
        repaint = true;
      }
      if ((event.type == Expose && event.xexpose.window == window) ||
          (event.type == MapNotify && event.xmap.window == window))
        repaint = true;
      if (event.type == DestroyNotify && event.xdestroywindow.window == window) return;
      if (!XPending(display)) break;
      XNextEvent(display, &event);
    }
    if (repaint) {
      changed = Clock::now();
      {
        const std::lock_guard<std::mutex> held(quick.lock);
        paint_quick_picture(display, format, window_picture, black, width, height);
      }
      // Asked of the server only once the picture is in: the answer is a round trip.
      shown_again = shown_again_from();
    }
  }
}

}  // namespace

bool x_start_quick_picture(unsigned long window) {
  Display* watcher = XOpenDisplay(nullptr);
  Display* keeper = watcher ? XOpenDisplay(nullptr) : nullptr;
  int event_base, error_base;
  // Each connection knows the window's visual, and its picture format, by its own pointers.
  XWindowAttributes attributes, keeper_attributes;
  XRenderPictFormat* format = nullptr;
  if (!keeper || !XRenderQueryExtension(watcher, &event_base, &error_base) ||
      !XGetWindowAttributes(watcher, window, &attributes) ||
      !XGetWindowAttributes(keeper, window, &keeper_attributes) || attributes.depth != 24 ||
      attributes.visual->red_mask != 0xff0000 || attributes.visual->green_mask != 0xff00 ||
      attributes.visual->blue_mask != 0xff || !(format = XRenderFindVisualFormat(watcher, attributes.visual)) ||
      !(quick.keeper_format = XRenderFindVisualFormat(keeper, keeper_attributes.visual))) {
    if (keeper) XCloseDisplay(keeper);
    if (watcher) XCloseDisplay(watcher);
    return false;
  }
  quick_watcher = watcher;
  error_handler_before = XSetErrorHandler(quiet_on_our_connections);
  XSelectInput(watcher, window, StructureNotifyMask | ExposureMask);
  XSync(watcher, False);
  quick.keeper = keeper;
  quick.window = window;
  quick.depth = attributes.depth;
  quick.visual = keeper_attributes.visual;
  std::thread(watch_window, watcher, format, window, attributes.width, attributes.height).detach();
  return true;
}

void x_keep_quick_picture(const unsigned* pixels, int width, int height) {
  if (!quick.keeper || width <= 0 || height <= 0) return;
  Display* display = quick.keeper;
  // Put into a pixmap of its own while the thread may still show the one before, then swapped in.
  const Pixmap fresh = XCreatePixmap(display, quick.window, static_cast<unsigned>(width), static_cast<unsigned>(height),
                                     static_cast<unsigned>(quick.depth));
  XImage* image = XCreateImage(display, quick.visual, static_cast<unsigned>(quick.depth), ZPixmap, 0,
                               reinterpret_cast<char*>(const_cast<unsigned*>(pixels)), static_cast<unsigned>(width),
                               static_cast<unsigned>(height), 32, width * 4);
  if (image) {
    // The pixels are in this machine's order; Xlib turns them round for a server of the other.
    const unsigned one = 1;
    image->byte_order = *reinterpret_cast<const unsigned char*>(&one) == 1 ? LSBFirst : MSBFirst;
    GC gc = XCreateGC(display, fresh, 0, nullptr);
    XPutImage(display, fresh, gc, image, 0, 0, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height));
    XFreeGC(display, gc);
    image->data = nullptr;  // ours
    XDestroyImage(image);
  }
  XSync(display, False);
  Pixmap old = fresh;
  {
    const std::lock_guard<std::mutex> held(quick.lock);
    if (image) {
      old = quick.kept;
      quick.kept = fresh;
      quick.width = width;
      quick.height = height;
      quick.current = true;
    }
  }
  if (old) XFreePixmap(display, old);
  XFlush(display);
}

void x_wait_for_connection(void* display) { XSync(static_cast<Display*>(display), False); }

void x_show_quick_picture(int width, int height) {
  if (!quick.keeper) return;
  const std::lock_guard<std::mutex> held(quick.lock);
  if (!quick.keeper_black) {
    XGCValues values{};
    values.foreground = BlackPixel(quick.keeper, DefaultScreen(quick.keeper));
    quick.keeper_black = XCreateGC(quick.keeper, quick.window, GCForeground, &values);
    quick.keeper_window = XRenderCreatePicture(quick.keeper, quick.window, quick.keeper_format, 0, nullptr);
  }
  paint_quick_picture(quick.keeper, quick.keeper_format, quick.keeper_window, quick.keeper_black, width, height);
}

void x_drop_quick_picture() {
  const std::lock_guard<std::mutex> held(quick.lock);
  quick.current = false;
}

bool x_quick_picture_kept(int width, int height) {
  const std::lock_guard<std::mutex> held(quick.lock);
  return quick.current && quick.width == width && quick.height == height;
}
