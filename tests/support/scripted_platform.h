// A platform for tests: the mouse and keyboard follow a script poll by poll, time is only recorded,
// the screen is a memory bitmap, and every present and click is counted.
#pragma once

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/desktop/platform.h"

struct ScriptedPoll {
  int x = 0;
  int y = 0;
  int buttons = 0;
  bool escape = false;
  // Presses the desktop reports once this poll is read, and the keys held down during it.
  std::vector<KeyStroke> presses;
  std::vector<int> held;
  // A button pressed and released again since the poll before, as the window reports it; 0 none.
  int tapped = 0;
};

struct RecordedClick {
  float gain, pan, speed;
};

// Thrown when the game asks for more input than the test scripted: a screen that should have
// returned did not.
struct ScriptRanOut : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class ScriptedPlatform final : public Platform {
 public:
  // The screen is a memory bitmap of the window's size (frame_view()); with a display, that display's
  // back buffer, flipped at every present.
  explicit ScriptedPlatform(ALLEGRO_DISPLAY* display = nullptr);
  ~ScriptedPlatform() override;

  // Appends `count` polls with the pointer at (x, y) and these buttons held.
  ScriptedPlatform& hold(int x, int y, int buttons, int count = 1);
  // Appends a poll that finds no button held, though `button` went down at (x, y) and up again since the
  // poll before: a click shorter than a pass.
  ScriptedPlatform& tap(int x, int y, int button = 1);
  // Appends `count` polls with no button, the pointer where the last poll left it.
  ScriptedPlatform& wait(int count = 1);
  // Appends `count` polls with Escape down (and no button).
  ScriptedPlatform& escape(int count = 1);
  // Appends a poll with no button that brings a press of `key`; the key stays down for `held_polls` polls
  // (at least this one), the last with the pointer where it was.
  ScriptedPlatform& press(int key, unsigned modifiers = 0, int held_polls = 1);
  // A press that arrives now, during the poll being read (for players that decide as the game goes).
  void press_now(int key, unsigned modifiers = 0) { pending_presses_.push_back({key, modifiers, false}); }

  void read_mouse(ALLEGRO_MOUSE_STATE& state) override;
  // Reports the keys of the poll the mouse consumed last.
  void read_keyboard(ALLEGRO_KEYBOARD_STATE& state) override;
  void rest(double seconds) override;
  void target_screen() override;
  void present() override;
  // Only with shows_parts: the boxes go to the window (see front), counted and reported as a present.
  bool present_part(const std::vector<ScreenBox>& boxes) override;
  void play_click(float gain, float pan, float speed) override;
  void play_cue(Cue cue) override { cues.push_back(cue); }
  bool next_key_press(KeyStroke& press) override;
  // The close button, once the poll numbered close_at_poll (1 for the first) has been read.
  bool window_asked_to_close() override { return close_at_poll > 0 && next_ >= close_at_poll; }
  bool speaking() override { return speaking_on; }
  // Whether the game is to take this player for one who hears it.
  bool speaking_on = false;
  // With `sleeps` on, an idle pass sleeps as the real window's does, through no passes, and calls on_sleep
  // first; otherwise it rests as usual.
  long sleep_through_idle_passes(double pass_seconds) override;
  // Takes a planted wrong skip, if one is left, for a newly named picture; otherwise as the seam says.
  bool still_shows(PictureName asked, PictureName shown, double seconds_on_show) override;
  // The next `skips` passes that bring a newly named picture take it for the one on show, so the proof
  // that skipped presents change nothing can show that it catches a wrong skip.
  void plant_wrong_skips(int skips) { wrong_skips_ = skips; }
  // Scripted time: the rests taken so far, plus poll_seconds for every poll.
  double now() override { return rested + elapsed; }

  ALLEGRO_BITMAP* screen() const { return display_ ? al_get_backbuffer(display_) : screen_; }
  // With shows_parts and no display: what the window shows, a picture of its own that each present
  // puts the back buffer's pixels on (all of them, or the boxes of a part).
  ALLEGRO_BITMAP* front() const { return front_; }
  size_t polls_used() const { return next_; }
  size_t polls_left() const { return polls_.size() - next_; }

  std::vector<double> rests;
  double rested = 0;
  // The time each poll takes besides the rests, as if the frames' own work took it. A second by
  // default, longer than a picture is left on show: the window is then shown anew in every pass, and
  // a test sees each frame presented. The tests of the presents the game leaves out set it lower.
  double poll_seconds = 1;
  double elapsed = 0;
  int presents = 0;
  std::vector<RecordedClick> clicks;
  // Every cue for the hands the game played, in order.
  std::vector<Cue> cues;
  // Every sentence the game said, in order.
  std::vector<std::string> spoken;
  // Called at every present with the present's number (1 for the first); the screen holds the picture.
  std::function<void(int)> on_present;
  // Called once a present has been shown in the window.
  std::function<void()> on_shown;
  // Off: every present shows the whole back buffer, and the screen keeps its pixels, as a picture in
  // memory does. On: the window can show part of the back buffer, as the game's window can (through
  // the display's, with one), and with no display the window is a picture apart, front(), and a whole
  // present leaves the back buffer scribbled over (it holds nothing known after a swap); parts counts
  // the presents of a part.
  void show_parts();
  int parts = 0;
  // Called after every mouse poll with the number of polls used so far.
  std::function<void(size_t)> on_poll;
  bool sleeps = false;
  std::function<void()> on_sleep;
  // 0: the window is never asked to close.
  size_t close_at_poll = 0;

 private:
  std::vector<ScriptedPoll> polls_;
  size_t next_ = 0;
  ScriptedPoll last_{};
  std::deque<KeyStroke> pending_presses_;
  int wrong_skips_ = 0;
  void say_aloud(const std::string& sentence) override { spoken.push_back(sentence); }
  ALLEGRO_DISPLAY* display_;
  ALLEGRO_BITMAP* screen_;
  bool shows_parts_ = false;
  ALLEGRO_BITMAP* front_ = nullptr;
};
