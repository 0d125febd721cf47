// The picture on show, the sleep of an idle pass, and the switch that lets tests replace the platform:
// a new platform brings a new window, and the passes forget what the old one showed.
#include "app/desktop/passes.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "app/desktop/presses.h"

namespace {
Platform* current = &allegro_platform();

// The picture in the window; nothing shown yet.
PictureName shown_name;
double shown_at = 0;
long long names_given = 0;

// What the last polls saw, and whether the window shows the pass's picture.
struct Snapshot {
  int x = 0, y = 0, buttons = -1;
  bool operator==(const Snapshot&) const = default;
};
// Four alike: the last two passes were handed the same input, so the latest one is a pass like those
// to come, and its length is theirs.
Snapshot polls[4];
bool keys_up = false;
bool keys_clicking = false;
bool picture_on_show = false;
double last_poll_at = 0;
double pass_seconds = 0;
long slept_passes = 0;
bool slept_this_pass = false;
}  // namespace

bool sleep_when_idle = true;
bool reuse_pictures = true;

Platform& platform() { return *current; }

void set_platform(Platform* replacement) {
  current = replacement ? replacement : &allegro_platform();
  shown_name = {};
  for (Snapshot& poll : polls) poll = {};
  picture_on_show = keys_up = keys_clicking = slept_this_pass = false;
  last_poll_at = pass_seconds = 0;
  slept_passes = 0;
  forget_presses_between_polls();
}

PictureName new_picture_name(int screen) { return {screen, ++names_given}; }

bool picture_needs_presenting(PictureName name) {
  if (!reuse_pictures) return true;
  picture_on_show = platform().still_shows(name, shown_name, platform().now() - shown_at);
  return !picture_on_show;
}

void note_presented(PictureName shown) {
  shown_name = shown;
  shown_at = platform().now();
}

void forget_picture_on_show() { shown_name = {}; }

void note_mouse_poll(const ALLEGRO_MOUSE_STATE& state) {
  if (platform().picture_lost()) forget_picture_on_show();
  std::copy(std::begin(polls) + 1, std::end(polls), std::begin(polls));
  polls[3] = {state.x, state.y, state.buttons};
  const double now = platform().now();
  // A pass that slept lasted as long as the sleep, whatever ended it (input, a time-out, the click's
  // sound): the passes it stood for, and those the next sleep stands for, are as long as the one before.
  if (!slept_this_pass) pass_seconds = now - last_poll_at;
  last_poll_at = now;
  slept_passes = 0;
  slept_this_pass = false;
}

void note_keyboard_poll(const ALLEGRO_KEYBOARD_STATE& state) {
  if (platform().picture_lost()) forget_picture_on_show();
  keys_up = true;
  for (const unsigned word : state.__key_down__internal__) keys_up = keys_up && word == 0;
}

void note_keys_clicking(bool clicking) { keys_clicking = clicking; }

bool pass_is_idle() {
  // A window asked to close ends the game at the end of this pass: nothing is left to sleep through.
  return sleep_when_idle && picture_on_show && keys_up && polls[3].buttons == 0 && !keys_clicking &&
         !platform().window_asked_to_close() &&
         std::all_of(std::begin(polls), std::end(polls), [](const Snapshot& poll) { return poll == polls[0]; });
}

long take_slept_passes() { return std::exchange(slept_passes, 0); }

void rest(double seconds) {
  if (slept_this_pass) return;
  if (pass_is_idle() && pass_seconds > 0) {
    const long passes = platform().sleep_through_idle_passes(pass_seconds);
    if (passes >= 0) {
      slept_passes = passes;
      slept_this_pass = true;
      return;
    }
  }
  platform().rest(seconds);
}
