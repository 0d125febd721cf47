// Opening the window at the desktop's scale, and answering its events.
#include "app/desktop/window.h"

#include <allegro5/allegro_image.h>
#include <allegro5/allegro_opengl.h>
#include <allegro5/allegro_x.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include "app/assets/file_checks.h"
#include "app/desktop/frame_view.h"
#include "app/desktop/presses.h"
#include "app/desktop/window_size.h"
#include "app/desktop/x_desktop.h"

namespace {

ALLEGRO_EVENT_QUEUE* events = nullptr;
// Events already taken from the queue to see whether a change is coming, in the order they came.
std::deque<ALLEGRO_EVENT> taken_early;
bool closed = false;
// The window, and whether the X server keeps its picture to show again itself (x_desktop.h).
ALLEGRO_DISPLAY* the_window = nullptr;
bool server_keeps_picture = false;

constexpr int smallest_width = frame_width / 2;
constexpr int smallest_height = frame_height / 2;

// The monitor the window opens on: the RandR monitor under the pointer or the primary one, else the
// screen as the library knows it (which takes monitors side by side for one).
ScreenRect opening_monitor() {
  ScreenRect monitor;
  if (x_opening_monitor(&monitor)) return monitor;
  ALLEGRO_MONITOR_INFO info{};
  const int adapter = std::max(0, al_get_new_display_adapter());
  if (!al_get_monitor_info(adapter, &info)) return {};
  return {info.x1, info.y1, info.x2 - info.x1, info.y2 - info.y1};
}

// Our icon in every size the desktop may want; a missing or broken picture is left out, and with
// none at all the window keeps the library's icon.
void set_icon(ALLEGRO_DISPLAY* window) {
  static const int sizes[] = {32, 48, 64, 128, 256};
  ALLEGRO_BITMAP* icons[std::size(sizes)];
  int count = 0;
  const int flags = al_get_new_bitmap_flags();
  al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
  for (const int size : sizes) {
    const std::string path = "pliki/icon-" + std::to_string(size) + ".png";
    ALLEGRO_BITMAP* icon = png_file_is_whole(path.c_str()) ? al_load_bitmap(path.c_str()) : nullptr;
    if (icon) icons[count++] = icon;
  }
  al_set_new_bitmap_flags(flags);
  if (count > 0) al_set_display_icons(window, count, icons);
  for (int i = 0; i < count; ++i) al_destroy_bitmap(icons[i]);
}

// The frame fills the window anew, and the picture on show is shown again in the new view at once.
void window_changed(ALLEGRO_DISPLAY* window) {
  set_frame_view(fit_frame(al_get_display_width(window), al_get_display_height(window)));
  show_picture_again();
}

void switch_full_screen(ALLEGRO_DISPLAY* window) { x_toggle_full_screen(al_get_x_window_id(window)); }

// Whether an event changes what the window shows: its size, full screen, an uncovering. A window
// manager also tells of a move, or of a size the window has already, which leaves the picture as it is:
// showing it again there would only keep the next step waiting.
bool changes_window(const ALLEGRO_EVENT& event) {
  if (event.type == ALLEGRO_EVENT_DISPLAY_RESIZE)
    return event.display.width != frame_view().window_width || event.display.height != frame_view().window_height;
  return event.type == ALLEGRO_EVENT_DISPLAY_EXPOSE ||
         (event.type == ALLEGRO_EVENT_KEY_DOWN && event.keyboard.keycode == ALLEGRO_KEY_F11 && event.keyboard.display);
}

// Whether the window's acknowledged size is other than the one its picture is shown at.
bool resized(ALLEGRO_DISPLAY* window) {
  return al_get_display_width(window) != frame_view().window_width ||
         al_get_display_height(window) != frame_view().window_height;
}

// The window's whole picture, read back from the screen, kept in the X server. Once per picture and size.
void keep_picture_in_server() {
  ALLEGRO_BITMAP* screen = al_get_backbuffer(the_window);
  const int width = al_get_bitmap_width(screen), height = al_get_bitmap_height(screen);
  if (x_quick_picture_kept(width, height)) return;
  ALLEGRO_LOCKED_REGION* region = al_lock_bitmap(screen, ALLEGRO_PIXEL_FORMAT_ANY, ALLEGRO_LOCK_READONLY);
  if (!region) return;
  // Pixels of 0xAARRGGBB stay as they are; those of 0xAABBGGRR have their red and blue changed round.
  const int format = region->format;
  const bool red_low = format == ALLEGRO_PIXEL_FORMAT_ABGR_8888 || format == ALLEGRO_PIXEL_FORMAT_XBGR_8888;
  const bool red_high = format == ALLEGRO_PIXEL_FORMAT_ARGB_8888 || format == ALLEGRO_PIXEL_FORMAT_XRGB_8888;
  std::vector<unsigned> pixels;
  if (red_low || red_high) {
    pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const char*>(region->data) +
                                                          static_cast<ptrdiff_t>(y) * region->pitch);
      unsigned* out = &pixels[static_cast<size_t>(y) * static_cast<size_t>(width)];
      for (int x = 0; x < width; ++x) {
        const uint32_t pixel = row[x];
        out[x] = red_low ? ((pixel & 0xffu) << 16) | (pixel & 0xff00u) | ((pixel >> 16) & 0xffu) : pixel & 0xffffffu;
      }
    }
  }
  al_unlock_bitmap(screen);
  if (!pixels.empty()) x_keep_quick_picture(pixels.data(), width, height);
}

// Waits until the X server has carried out what the library asked of it to flip the window: a picture
// put in after that is never put under it. (Just after a resize the library may flip a picture of the
// size before, out of place.)
void wait_for_the_flip() {
  using CurrentDisplay = void* (*)();
  static const auto current = reinterpret_cast<CurrentDisplay>(al_get_opengl_proc_address("glXGetCurrentDisplay"));
  if (void* display = current ? current() : nullptr) x_wait_for_connection(display);
}

bool next_event(ALLEGRO_EVENT* event) {
  if (taken_early.empty()) return al_get_next_event(events, event);
  *event = taken_early.front();
  taken_early.pop_front();
  return true;
}

// Acts on one event; the window that must show its picture again, or null.
ALLEGRO_DISPLAY* handle(const ALLEGRO_EVENT& event) {
  ALLEGRO_DISPLAY* window = event.display.source;
  switch (event.type) {
    case ALLEGRO_EVENT_DISPLAY_RESIZE: al_acknowledge_resize(window); return resized(window) ? window : nullptr;
    case ALLEGRO_EVENT_DISPLAY_EXPOSE: return window;
    case ALLEGRO_EVENT_DISPLAY_CLOSE: closed = true; return nullptr;
    case ALLEGRO_EVENT_MOUSE_BUTTON_DOWN: {
      const FramePoint at = pointer_in_frame(frame_view(), event.mouse.x, event.mouse.y);
      note_press_between_polls(static_cast<int>(event.mouse.button), at.x, at.y);
      return nullptr;
    }
    case ALLEGRO_EVENT_KEY_DOWN:
      // The new size comes as a resize, in a moment.
      if (event.keyboard.keycode == ALLEGRO_KEY_F11 && event.keyboard.display)
        switch_full_screen(event.keyboard.display);
      return nullptr;
    default: return nullptr;
  }
}

}  // namespace

ALLEGRO_DISPLAY* open_window() {
  const std::string dpi = x_resource_dpi();
  const std::vector<unsigned char> settings = x_settings_bytes();
  const ScreenRect work = x_work_area(opening_monitor());
  // The window and its frame together must fit the work area.
  FrameExtents frame;
  const bool frame_known = x_frame_extents(&frame);
  const int room_width = work.width - frame.left - frame.right;
  const int room_height = work.height - frame.top - frame.bottom;
  const ScaleSources sources{std::getenv("GDK_SCALE"), read_desktop_settings(settings.data(), settings.size()),
                             dpi.empty() ? nullptr : dpi.c_str()};
  const double scale = opening_scale(sources, std::max(1, room_width), std::max(1, room_height));
  al_set_new_display_flags(ALLEGRO_WINDOWED | ALLEGRO_RESIZABLE | ALLEGRO_GENERATE_EXPOSE_EVENTS);
  const int width = static_cast<int>(std::lround(frame_width * scale));
  const int height = static_cast<int>(std::lround(frame_height * scale));
  // On the chosen monitor, and named from the first moment the desktop sees it. Under a window
  // manager the window is centred on the monitor's work area, frame and all: the manager puts the
  // frame's top-left corner where the position asks. One that cannot tell the frame beforehand is
  // asked for the window's own centred place, and the framed window is centred once it is mapped; so
  // is it under one that draws a frame other than it told (one tells a frame of a desktop's scale of 1
  // and draws one of its scale of 2). With
  // no window manager it opens in the work area's top-left corner, where a bare X server has always
  // shown it (and where scripted players look for it).
  const bool managed = x_window_manager_runs();
  if (work.width > 0 && work.height > 0) {
    if (managed)
      al_set_new_window_position(work.x + std::max(0, (room_width - width) / 2),
                                 work.y + std::max(0, (room_height - height) / 2));
    else
      al_set_new_window_position(work.x, work.y);
  }
  al_set_new_window_title("Orvessa");
  ALLEGRO_DISPLAY* window = al_create_display(width, height);
  if (!window) return nullptr;
  al_set_window_constraints(window, smallest_width, smallest_height, 0, 0);
  al_apply_window_constraints(window, true);
  set_icon(window);
  x_black_window_background(al_get_x_window_id(window));
  the_window = window;
  server_keeps_picture = x_start_quick_picture(al_get_x_window_id(window));
  if (managed) x_centre_framed_window(al_get_x_window_id(window), work, frame_known ? &frame : nullptr);
  set_frame_view(fit_frame(al_get_display_width(window), al_get_display_height(window)));
  events = al_create_event_queue();
  al_register_event_source(events, al_get_display_event_source(window));
  al_register_event_source(events, al_get_keyboard_event_source());
  al_register_event_source(events, al_get_mouse_event_source());
  return window;
}

void close_window_events() {
  if (events) al_destroy_event_queue(events);
  events = nullptr;
  taken_early.clear();
}

bool window_change_waiting() {
  if (!events) return false;
  ALLEGRO_EVENT event;
  while (al_get_next_event(events, &event)) taken_early.push_back(event);
  return std::any_of(taken_early.begin(), taken_early.end(), changes_window);
}

bool handle_window_events() {
  if (!events) return false;
  // Every step of a change shows the picture on show at once, scaled to the window's new size; the
  // sharp picture is drawn once the window has been still for a moment (an edge dragged is a burst of
  // resizes), so that no step waits on a picture drawn for a size already gone. A change that comes
  // while the sharp picture is drawn stops that drawing, and is shown at once like the first.
  constexpr double still_for = 0.12;
  ALLEGRO_DISPLAY* changed = nullptr;
  double last_change = 0;
  ALLEGRO_EVENT event;
  for (;;) {
    ALLEGRO_DISPLAY* step = nullptr;
    while (next_event(&event)) {
      if (changes_window(event)) {
        keep_picture_on_show();
        last_change = al_get_time();
      }
      if (ALLEGRO_DISPLAY* window = handle(event)) step = window;
    }
    if (step) {
      changed = step;
      last_change = al_get_time();
      set_frame_view(fit_frame(al_get_display_width(step), al_get_display_height(step)));
      show_kept_picture_at_once();
      if (server_keeps_picture) {
        wait_for_the_flip();
        x_show_quick_picture(al_get_display_width(step), al_get_display_height(step));
      }
    }
    if (!changed) break;
    const double left = last_change + still_for - al_get_time();
    if (left > 0) {
      al_wait_for_event_timed(events, nullptr, static_cast<float>(left));
      continue;
    }
    window_changed(changed);
    if (!window_change_waiting()) break;
  }
  return changed != nullptr;
}

bool window_closed() { return closed; }

void window_picture_changes() {
  if (server_keeps_picture) x_drop_quick_picture();
}

void wait_for_window_event(double seconds) {
  // Events taken early are waiting already.
  if (!events || !taken_early.empty()) return;
  // The picture on show is kept while nothing happens, so that a change the window manager makes (a
  // maximise, a drag) is answered at once, by the X server itself where it can, else by the game
  // without copying it first. Kept once per picture.
  if (server_keeps_picture)
    keep_picture_in_server();
  else
    keep_picture_on_show();
  al_wait_for_event_timed(events, nullptr, static_cast<float>(seconds));
}
