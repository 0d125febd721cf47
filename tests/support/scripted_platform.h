// A platform for tests: the mouse and keyboard follow a script poll by poll, time is only recorded,
// the screen is a memory bitmap, and every present and click is counted.
#pragma once

#include <functional>
#include <stdexcept>
#include <vector>

#include "app/platform.h"

struct ScriptedPoll {
  int x = 0;
  int y = 0;
  int buttons = 0;
  bool escape = false;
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
  ScriptedPlatform();
  ~ScriptedPlatform() override;

  // Appends `count` polls with the pointer at (x, y) and these buttons held.
  ScriptedPlatform& hold(int x, int y, int buttons, int count = 1);
  // Appends `count` polls with no button, the pointer where the last poll left it.
  ScriptedPlatform& wait(int count = 1);
  // Appends `count` polls with Escape down (and no button).
  ScriptedPlatform& escape(int count = 1);

  void read_mouse(ALLEGRO_MOUSE_STATE& state) override;
  // Reports the keys of the poll the mouse consumed last.
  void read_keyboard(ALLEGRO_KEYBOARD_STATE& state) override;
  void rest(double seconds) override;
  void target_screen() override;
  void present() override;
  void play_click(float gain, float pan, float speed) override;

  ALLEGRO_BITMAP* screen() const { return screen_; }
  size_t polls_used() const { return next_; }
  size_t polls_left() const { return polls_.size() - next_; }

  std::vector<double> rests;
  double rested = 0;
  int presents = 0;
  std::vector<RecordedClick> clicks;
  // Called after every present with the present's number (1 for the first); the screen holds the picture.
  std::function<void(int)> on_present;
  // Called after every mouse poll with the number of polls used so far.
  std::function<void(size_t)> on_poll;

 private:
  std::vector<ScriptedPoll> polls_;
  size_t next_ = 0;
  ScriptedPoll last_{};
  ALLEGRO_BITMAP* screen_;
};
