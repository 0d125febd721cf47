// The presses, the ring's visibility, and the clicks keys stand in for.
#include "app/keys.h"

#include <deque>
#include <utility>

#include "app/desktop/passes.h"
#include "app/words/speech_lines.h"

namespace {

std::vector<KeyStroke> presses;
bool ring_shown = false;
// A key pressed since the real pointer last moved: the player is on the keys.
bool on_the_keys = false;

struct KeyPoll {
  int x = 0, y = 0, buttons = 0;
  int held_key = 0;  // while this key stays down, the poll repeats
};
std::deque<KeyPoll> key_polls;

bool key_still_down(int key) {
  ALLEGRO_KEYBOARD_STATE state;
  platform().read_keyboard(state);
  return al_key_down(&state, key);
}

}  // namespace

void gather_key_presses() {
  KeyStroke press;
  while (platform().next_key_press(press)) {
    presses.push_back(press);
    on_the_keys = true;
  }
}

void note_pointer_moved() { on_the_keys = false; }

std::vector<KeyStroke> take_key_presses() { return std::exchange(presses, {}); }

const KeyStroke* first_key_press() { return presses.empty() ? nullptr : &presses.front(); }

void drop_first_key_press() {
  if (!presses.empty()) presses.erase(presses.begin());
}

void play_cue(Cue cue) {
  if (on_the_keys || platform().speaking()) platform().play_cue(cue);
}

bool focus_shown() { return ring_shown; }
void show_focus() { ring_shown = true; }
void hide_focus() { ring_shown = false; }

// A click is held for two polls, as a hand holds a button for a few frames at least: the screens act on
// the first and draw what it did in the second, which a picture drawn as the press lands may not show.
void key_click(int x, int y, int buttons) {
  key_polls.push_back({x, y, buttons, 0});
  key_polls.push_back({x, y, buttons, 0});
  key_polls.push_back({x, y, 0, 0});
  note_keys_clicking(true);
}

void key_hover_click(int x, int y, int buttons) {
  key_polls.push_back({x, y, 0, 0});
  key_click(x, y, buttons);
}

void key_hold(int x, int y, int key) {
  key_polls.push_back({x, y, 0, 0});
  key_polls.push_back({x, y, 1, key});
  key_polls.push_back({x, y, 0, 0});
  note_keys_clicking(true);
}

bool key_pointer_busy() { return !key_polls.empty(); }

// The pass that takes a click's last poll still counts as clicking: a button's press may be handled whole
// within it (undo, shuffle), and what it did is drawn only in the pass after, which an idle game would sleep
// before.
bool take_key_pointer(int* x, int* y, int* buttons) {
  note_keys_clicking(!key_polls.empty());
  if (key_polls.empty()) return false;
  const KeyPoll poll = key_polls.front();
  *x = poll.x;
  *y = poll.y;
  *buttons = poll.buttons;
  if (poll.held_key == 0 || !key_still_down(poll.held_key)) key_polls.pop_front();
  return true;
}

void reset_keys() {
  presses.clear();
  key_polls.clear();
  note_keys_clicking(false);
  ring_shown = false;
  on_the_keys = false;
}

bool is_activate_key(const KeyStroke& press) {
  return !press.repeat &&
         (press.key == ALLEGRO_KEY_ENTER || press.key == ALLEGRO_KEY_PAD_ENTER || press.key == ALLEGRO_KEY_SPACE);
}

bool is_navigation_key(const KeyStroke& press) {
  switch (press.key) {
    case ALLEGRO_KEY_LEFT:
    case ALLEGRO_KEY_RIGHT:
    case ALLEGRO_KEY_UP:
    case ALLEGRO_KEY_DOWN:
    case ALLEGRO_KEY_PGUP:
    case ALLEGRO_KEY_PGDN:
    case ALLEGRO_KEY_TAB:
    case ALLEGRO_KEY_HOME:
    case ALLEGRO_KEY_END: return true;
    default: return false;
  }
}

Asking asking_key(const KeyStroke& press) {
  if (press.repeat || (press.modifiers & (ALLEGRO_KEYMOD_CTRL | ALLEGRO_KEYMOD_ALT)) != 0) return Asking::none;
  switch (press.key) {
    case ALLEGRO_KEY_R: return Asking::repeat;
    case ALLEGRO_KEY_W: return Asking::where;
    case ALLEGRO_KEY_L: return Asking::left;
    case ALLEGRO_KEY_P: return Asking::pictures;
    case ALLEGRO_KEY_O: return Asking::shape;
    default: return Asking::none;
  }
}

void say_again() {
  const std::string last = platform().last_said();
  platform().say(last.empty() ? spoken(Spoken::nothing_said) : last);
}

int button_of_key(const Toolbar& bar, int key) {
  for (int k = 1; k <= button_count(bar); ++k)
    if (ALLEGRO_KEY_A + (button_row(bar, k).key - 'A') == key) return k;
  return 0;
}
