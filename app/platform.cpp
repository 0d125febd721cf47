// The Allegro side of the seam, and the switch that lets tests replace it.
#include "app/platform.h"

#include <allegro5/allegro_audio.h>

#include "app/game.h"

void AllegroPlatform::read_mouse(ALLEGRO_MOUSE_STATE& state) { al_get_mouse_state(&state); }

void AllegroPlatform::read_keyboard(ALLEGRO_KEYBOARD_STATE& state) { al_get_keyboard_state(&state); }

void AllegroPlatform::rest(double seconds) { al_rest(seconds); }

void AllegroPlatform::target_screen() { al_set_target_backbuffer(display); }

void AllegroPlatform::present() { al_flip_display(); }

void AllegroPlatform::play_click(float gain, float pan, float speed) {
  // With no sound device the game runs silent: nothing was reserved, so nothing may be played.
  if (sound_available) al_play_sample(click_sound, gain, pan, speed, ALLEGRO_PLAYMODE_ONCE, nullptr);
}

namespace {
AllegroPlatform allegro_platform;
Platform* current = &allegro_platform;
}  // namespace

Platform& platform() { return *current; }

void set_platform(Platform* replacement) { current = replacement ? replacement : &allegro_platform; }
