// The one seam between the game and the outside world: input snapshots, time, the screen, the speaker.
// The game runs on AllegroPlatform; tests swap in a scripted platform and run the very same screens.
#pragma once

#include <allegro5/allegro.h>

#include <string>
#include <vector>

#include "app/assets/handles.h"

// One key press as the desktop reports it: the first press and each repeat while the key stays held.
struct KeyStroke {
  int key = 0;             // ALLEGRO_KEY_*
  unsigned modifiers = 0;  // ALLEGRO_KEYMOD_*
  bool repeat = false;
};

// A screen names each picture it presents; two equal names stand for the same pixels (app/desktop/passes.h
// keeps the name of the one on show).
// A rectangle of the window's pixels, counted from its top-left corner.
struct ScreenBox {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const ScreenBox&) const = default;
};

struct PictureName {
  int screen = 0;  // 0: a picture no screen keeps track of, never taken for another
  long long number = 0;
  bool operator==(const PictureName&) const = default;
};

class Platform {
 public:
  virtual ~Platform() = default;
  virtual void read_mouse(ALLEGRO_MOUSE_STATE& state) = 0;
  virtual void read_keyboard(ALLEGRO_KEYBOARD_STATE& state) = 0;
  // Whether the window's close button has been pressed, as of the last poll.
  virtual bool window_asked_to_close() { return false; }
  virtual void rest(double seconds) = 0;
  // Make the screen's back buffer the drawing target.
  virtual void target_screen() = 0;
  // Show the back buffer. What the back buffer holds afterwards is not known.
  virtual void present() = 0;
  // Show only these boxes of the back buffer, the rest of the window staying as it is, and keep the
  // back buffer as it is. False when the platform cannot, and nothing was shown.
  virtual bool present_part(const std::vector<ScreenBox>& boxes) {
    (void)boxes;
    return false;
  }
  virtual void play_click(float gain, float pan, float speed) = 0;
  // A cue for the hands (see play_cue in app/keys.h); silent where there is no sound.
  virtual void play_cue(Cue cue) { (void)cue; }
  // Seconds on a clock that only goes forward.
  virtual double now() = 0;
  // How long a picture may stay on show before a pass presents it anew. A window whose uncovering is
  // not reported is blank once uncovered (the X server keeps no copy), so it is shown anew every
  // 250 ms; the real window shows its picture again on every expose and never needs it.
  virtual double picture_refresh_seconds() { return 0.25; }
  // Whether the window still shows `shown`, presented `seconds_on_show` ago, so that a pass asking to
  // present `asked` need not copy it and flip again.
  virtual bool still_shows(PictureName asked, PictureName shown, double seconds_on_show) {
    return asked.screen != 0 && asked == shown && seconds_on_show < picture_refresh_seconds();
  }
  // Whether the window has lost the picture it showed (uncovered, resized, switched to full screen)
  // since the last call; it shows it again at once, and the next pass presents anew all the same.
  virtual bool picture_lost() { return false; }
  // Called in an idle pass (see pass_is_idle) instead of its rests: a platform that can sleeps until
  // the input may have changed and returns how many more passes of `pass_seconds` would have run, all
  // alike, before the first that sees the change. -1: it cannot sleep, and the pass rests as usual.
  virtual long sleep_through_idle_passes(double pass_seconds) {
    (void)pass_seconds;
    return -1;
  }
  // The next key press since the last call, in the order they came; false once none is left.
  virtual bool next_key_press(KeyStroke& press) {
    (void)press;
    return false;
  }
  // Tells the player a sentence out loud; silent unless speech is on. Never waits for the voice. The
  // sentence is kept whole, so that the player can ask for it again.
  void say(const std::string& sentence) {
    last_said_ = sentence;
    say_aloud(sentence);
  }
  // The last sentence said, as it was said; empty before the first.
  const std::string& last_said() const { return last_said_; }
  // Whether the player hears the game: speech asked for, or the screen reader on.
  virtual bool speaking() { return false; }

 protected:
  // The voice behind say().
  virtual void say_aloud(const std::string& sentence) { (void)sentence; }

 private:
  std::string last_said_;
};

// The real thing: Allegro's mouse, keyboard, al_rest, the display and the click sample.
class AllegroPlatform final : public Platform {
 public:
  void read_mouse(ALLEGRO_MOUSE_STATE& state) override;
  void read_keyboard(ALLEGRO_KEYBOARD_STATE& state) override;
  bool window_asked_to_close() override;
  void rest(double seconds) override;
  void target_screen() override;
  void present() override;
  bool present_part(const std::vector<ScreenBox>& boxes) override;
  void play_click(float gain, float pan, float speed) override;
  void play_cue(Cue cue) override;
  double now() override;
  long sleep_through_idle_passes(double pass_seconds) override;
  double picture_refresh_seconds() override;
  bool picture_lost() override;
  bool next_key_press(KeyStroke& press) override;
  bool speaking() override;

 protected:
  void say_aloud(const std::string& sentence) override;

 private:
  double polled_at_ = 0;
  bool picture_lost_ = false;
};

// The platform in use; AllegroPlatform unless a test has put another in place. A new platform
// brings a new window, which shows no picture yet.
Platform& platform();
void set_platform(Platform* replacement);
// The real one, in use unless a test has put another in place.
Platform& allegro_platform();

// Shows only these boxes of the window's back buffer, through the OpenGL window system's copy of part of
// the back buffer to the front (GLX_MESA_copy_sub_buffer), which leaves the back buffer as it was. False
// where that is not offered, and nothing was shown.
bool present_window_part(ALLEGRO_DISPLAY* window, const std::vector<ScreenBox>& boxes);

// The click, through the platform in use.
inline void play_click(float gain, float pan, float speed) { platform().play_click(gain, pan, speed); }
