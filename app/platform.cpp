// The Allegro side of the seam, and the switch that lets tests replace it.
#include "app/platform.h"

#include <allegro5/allegro_audio.h>

#include "app/canvas.h"
#include "app/game.h"
#include "app/picture_reuse.h"

void AllegroPlatform::read_mouse(ALLEGRO_MOUSE_STATE& state) { al_get_mouse_state(&state); }

void AllegroPlatform::read_keyboard(ALLEGRO_KEYBOARD_STATE& state) { al_get_keyboard_state(&state); }

void AllegroPlatform::rest(double seconds) { al_rest(seconds); }

void AllegroPlatform::target_screen() { al_set_target_backbuffer(display); }

void AllegroPlatform::present() { al_flip_display(); }

void AllegroPlatform::play_click(float gain, float pan, float speed) {
  // With no sound device the game runs silent: nothing was reserved, so nothing may be played.
  if (sound_available) al_play_sample(click_sound, gain, pan, speed, ALLEGRO_PLAYMODE_ONCE, nullptr);
}

double AllegroPlatform::now() { return al_get_time(); }

namespace {
AllegroPlatform allegro_platform;
Platform* current = &allegro_platform;

// The picture in the window and when it was flipped; nothing shown yet.
PictureName shown_name;
double shown_at = 0;
long long names_given = 0;
int wrong_skips = 0;
}  // namespace

Platform& platform() { return *current; }

void set_platform(Platform* replacement) {
  current = replacement ? replacement : &allegro_platform;
  shown_name = {};
  forget_window_picture();
}

PictureName new_picture_name(int screen) { return {screen, ++names_given}; }

bool picture_needs_presenting(PictureName name) {
  if (!reuse_pictures) return true;
  const bool on_show = name.screen != 0 && name == shown_name && platform().now() - shown_at < picture_refresh_seconds;
  if (name != shown_name && wrong_skips > 0) {
    --wrong_skips;
    return false;
  }
  return !on_show;
}

void plant_wrong_skips(int skips) { wrong_skips = skips; }

void present_screen(PictureName shown) {
  window_presenting();
  platform().present();
  shown_name = shown;
  shown_at = platform().now();
}
