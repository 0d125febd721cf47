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
  // Seconds on a clock that only goes forward; decides when a kept picture is shown again.
  virtual double now() = 0;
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
  double now() override;
};

// The platform in use; AllegroPlatform unless a test has put another in place. A new platform
// brings a new window, which shows no picture yet.
Platform& platform();
void set_platform(Platform* replacement);

// --- What the window shows ---------------------------------------------------------------------------
// A screen names each picture it presents; two equal names stand for the same pixels. The window keeps
// the last picture presented, so a pass whose picture is the one on show need not copy it and flip
// again. The X server keeps no copy of the window's contents, though: a window uncovered or mapped
// again is blank until the next flip, so the picture is presented anew at least every 250 ms.
struct PictureName {
  int screen = 0;  // 0: a picture no screen keeps track of, never taken for another
  long long number = 0;
  bool operator==(const PictureName&) const = default;
};
inline constexpr double picture_refresh_seconds = 0.25;

// A name no picture has had before, for a screen (1, 2, ...) whose picture has just changed.
PictureName new_picture_name(int screen);
// Whether this pass must copy its picture and flip: the window shows another picture, or has shown
// this one for 250 ms. Always true while pictures are not reused (the straightforward drawing).
bool picture_needs_presenting(PictureName name);
// Tests only: the next `skips` passes that bring a newly named picture take it for the one on show,
// so the proof that skipped presents change nothing can show that it catches a wrong skip.
void plant_wrong_skips(int skips);

// Short names for the calls the screens make every frame.
inline void rest(double seconds) { platform().rest(seconds); }
// Targets the screen with the frame's place in the window (app/window_picture.cpp).
void target_screen();
// Flips and remembers which picture the window now shows (by default one nobody keeps track of).
void present_screen(PictureName shown = {});
inline void play_click(float gain, float pan, float speed) { platform().play_click(gain, pan, speed); }
