// The one seam between the game and the outside world: input snapshots, time, the screen, the speaker.
// The game runs on AllegroPlatform; tests swap in a scripted platform and run the very same screens.
#pragma once

#include <allegro5/allegro.h>

class Platform {
 public:
  virtual ~Platform() = default;
  virtual void read_mouse(ALLEGRO_MOUSE_STATE& state) = 0;
  virtual void read_keyboard(ALLEGRO_KEYBOARD_STATE& state) = 0;
  virtual void rest(double seconds) = 0;
  // Make the screen's back buffer the drawing target.
  virtual void target_screen() = 0;
  // Show the back buffer.
  virtual void present() = 0;
  virtual void play_click(float gain, float pan, float speed) = 0;
};

// The real thing: Allegro's mouse, keyboard, al_rest, the display and the click sample.
class AllegroPlatform final : public Platform {
 public:
  void read_mouse(ALLEGRO_MOUSE_STATE& state) override;
  void read_keyboard(ALLEGRO_KEYBOARD_STATE& state) override;
  void rest(double seconds) override;
  void target_screen() override;
  void present() override;
  void play_click(float gain, float pan, float speed) override;
};

// The platform in use; AllegroPlatform unless a test has put another in place.
Platform& platform();
void set_platform(Platform* replacement);

// Short names for the calls the screens make every frame.
inline void rest(double seconds) { platform().rest(seconds); }
inline void target_screen() { platform().target_screen(); }
inline void present_screen() { platform().present(); }
inline void play_click(float gain, float pan, float speed) { platform().play_click(gain, pan, speed); }
