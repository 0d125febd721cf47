// The Allegro side of the seam.
#include "app/desktop/platform.h"

#include <X11/Xlib.h>
#include <allegro5/allegro_audio.h>
#include <allegro5/allegro_opengl.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "app/assets/handles.h"
#include "app/desktop/frame_view.h"
#include "app/desktop/sound.h"
#include "app/desktop/window.h"

void AllegroPlatform::read_mouse(ALLEGRO_MOUSE_STATE& state) {
  // The state first, then the events: a press the state has missed, released before it was read, is
  // then among the events taken now or since the last poll, never one that a poll before saw held.
  al_get_mouse_state(&state);
  polled_at_ = al_get_time();
  if (handle_window_events()) picture_lost_ = true;
  // The screens work in frame pixels; over a margin they get a point outside everything they test.
  const FramePoint point = pointer_in_frame(frame_view(), state.x, state.y);
  state.x = point.x;
  state.y = point.y;
}

void AllegroPlatform::read_keyboard(ALLEGRO_KEYBOARD_STATE& state) {
  if (handle_window_events()) picture_lost_ = true;
  al_get_keyboard_state(&state);
}

bool AllegroPlatform::window_asked_to_close() { return window_closed(); }

void AllegroPlatform::rest(double seconds) { al_rest(seconds); }

void AllegroPlatform::target_screen() { al_set_target_backbuffer(display); }

void AllegroPlatform::present() { al_flip_display(); }

bool AllegroPlatform::present_part(const std::vector<ScreenBox>& boxes) { return present_window_part(display, boxes); }

void AllegroPlatform::play_click(float gain, float pan, float speed) { play_sound(gain, pan, speed); }
void AllegroPlatform::play_cue(Cue cue) { play_cue_sound(cue); }

double AllegroPlatform::now() { return al_get_time(); }

double AllegroPlatform::picture_refresh_seconds() { return std::numeric_limits<double>::infinity(); }

bool AllegroPlatform::picture_lost() { return std::exchange(picture_lost_, false); }

long AllegroPlatform::sleep_through_idle_passes(double pass_seconds) {
  // A wake-up every few seconds even with nothing to say: the menu sees a layout file that appears
  // meanwhile, and no wake-up has more than a few seconds of passes to make up.
  wait_for_window_event(pause_sound_when_quiet() ? 0.1 : 5);
  const double slept = al_get_time() - polled_at_;
  // The passes that would have polled before now saw the old input; the next one polls at once.
  return std::max(0L, static_cast<long>(std::ceil(slept / pass_seconds)) - 1);
}

namespace {

// The window system's calls, looked up once a window is current; null where they are not offered.
struct SubBufferCopy {
  void (*copy)(Display*, XID, int, int, int, int) = nullptr;
  Display* (*current_display)() = nullptr;
  XID (*current_drawable)() = nullptr;
  void (*flush)() = nullptr;
};

const SubBufferCopy& sub_buffer_copy() {
  static const SubBufferCopy calls = [] {
    SubBufferCopy found;
    if (!al_have_opengl_extension("GLX_MESA_copy_sub_buffer")) return found;
    // The library hands out the window system's entry points as untyped addresses.
    found.copy = reinterpret_cast<decltype(found.copy)>(al_get_opengl_proc_address("glXCopySubBufferMESA"));
    found.current_display =
        reinterpret_cast<decltype(found.current_display)>(al_get_opengl_proc_address("glXGetCurrentDisplay"));
    found.current_drawable =
        reinterpret_cast<decltype(found.current_drawable)>(al_get_opengl_proc_address("glXGetCurrentDrawable"));
    found.flush = reinterpret_cast<decltype(found.flush)>(al_get_opengl_proc_address("glFlush"));
    if (!found.copy || !found.current_display || !found.current_drawable || !found.flush) return SubBufferCopy{};
    return found;
  }();
  return calls;
}

}  // namespace

bool present_window_part(ALLEGRO_DISPLAY* window, const std::vector<ScreenBox>& boxes) {
  if (!window || !(al_get_display_flags(window) & ALLEGRO_OPENGL) || al_get_current_display() != window) return false;
  const SubBufferCopy& calls = sub_buffer_copy();
  if (!calls.copy) return false;
  Display* x = calls.current_display();
  const XID drawable = calls.current_drawable();
  if (!x || !drawable) return false;
  calls.flush();
  // The window system counts rows from the bottom.
  const int height = al_get_display_height(window);
  for (const ScreenBox& box : boxes)
    if (box.width > 0 && box.height > 0)
      calls.copy(x, drawable, box.x, height - box.y - box.height, box.width, box.height);
  return true;
}

Platform& allegro_platform() {
  static AllegroPlatform real;
  return real;
}
