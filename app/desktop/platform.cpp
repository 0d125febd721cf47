// The Allegro side of the seam.
#include "app/desktop/platform.h"

#include <allegro5/allegro_audio.h>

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

Platform& allegro_platform() {
  static AllegroPlatform real;
  return real;
}
