// The one seam between the game and the outside world: input snapshots, time, the screen, the speaker.
// The game runs on AllegroPlatform; tests swap in a scripted platform and run the very same screens.
#pragma once

#include <allegro5/allegro.h>

#include <string>

// One key press as the desktop reports it: the first press and each repeat while the key stays held.
struct KeyStroke {
  int key = 0;             // ALLEGRO_KEY_*
  unsigned modifiers = 0;  // ALLEGRO_KEYMOD_*
  bool repeat = false;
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
  // Show the back buffer.
  virtual void present() = 0;
  virtual void play_click(float gain, float pan, float speed) = 0;
  // Seconds on a clock that only goes forward.
  virtual double now() = 0;
  // How long a picture may stay on show before a pass presents it anew. A window whose uncovering is
  // not reported is blank once uncovered (the X server keeps no copy), so it is shown anew every
  // 250 ms; the real window shows its picture again on every expose and never needs it.
  virtual double picture_refresh_seconds() { return 0.25; }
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
  // Tells the player a sentence out loud; silent unless speech is on. Never waits for the voice.
  virtual void say(const std::string& sentence) { (void)sentence; }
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
  void play_click(float gain, float pan, float speed) override;
  double now() override;
  long sleep_through_idle_passes(double pass_seconds) override;
  double picture_refresh_seconds() override;
  bool next_key_press(KeyStroke& press) override;
  void say(const std::string& sentence) override;

 private:
  double polled_at_ = 0;
};

// The platform in use; AllegroPlatform unless a test has put another in place. A new platform
// brings a new window, which shows no picture yet.
Platform& platform();
void set_platform(Platform* replacement);

// --- What the window shows ---------------------------------------------------------------------------
// A screen names each picture it presents; two equal names stand for the same pixels. The window keeps
// the last picture presented, so a pass whose picture is the one on show need not copy it and flip
// again. A window uncovered, resized or switched to full screen shows it again at once, and its next
// pass presents anew all the same.
struct PictureName {
  int screen = 0;  // 0: a picture no screen keeps track of, never taken for another
  long long number = 0;
  bool operator==(const PictureName&) const = default;
};

// A name no picture has had before, for a screen (1, 2, ...) whose picture has just changed.
PictureName new_picture_name(int screen);
// Whether this pass must copy its picture and flip: the window shows another picture, or has shown
// this one for the platform's refresh time. Always true while pictures are not reused (the
// straightforward drawing).
bool picture_needs_presenting(PictureName name);
// On in the game. Tests turn it off to compare every frame against a picture drawn anew and presented.
extern bool reuse_pictures;
// Tests only: the next `skips` passes that bring a newly named picture take it for the one on show,
// so the proof that skipped presents change nothing can show that it catches a wrong skip.
void plant_wrong_skips(int skips);

// The window no longer shows a picture we know: the next pass presents its own anew.
void forget_picture_on_show();

// --- Asleep when idle ------------------------------------------------------------------------------
// Every pass of every screen polls, decides, presents if its picture is new, and rests. When the window
// already shows the pass's picture and the last four polls saw the same pointer with no button and no
// key held, every pass until the input changes would be this one again: the pass is idle, and the
// platform may sleep through them instead of resting. What the skipped passes would have done is
// nothing at all but the play screen's draws for the hint, which it makes up with take_slept_passes.

// The snapshots of each poll, as taken.
void note_mouse_poll(const ALLEGRO_MOUSE_STATE& state);
void note_keyboard_poll(const ALLEGRO_KEYBOARD_STATE& state);
// Whether clicks made by keys are still queued: the pointer the screens see is about to change.
void note_keys_clicking(bool clicking);
bool pass_is_idle();
// How many passes like this one the last sleep stood for (0 when this pass did not sleep).
long take_slept_passes();
// On in the game; tests turn it off to compare against the game that passes every millisecond.
extern bool sleep_when_idle;

// Short names for the calls the screens make every frame. A rest of an idle pass sleeps, and the
// rests after a sleep in the same pass are already spent.
void rest(double seconds);
// The window has just been flipped to show this picture (by default one nobody keeps track of).
void note_presented(PictureName shown);
inline void play_click(float gain, float pan, float speed) { platform().play_click(gain, pan, speed); }
