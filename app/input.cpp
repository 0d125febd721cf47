// The mouse and keyboard snapshots that every screen reads.
#include "app/desktop/passes.h"
#include "app/desktop/platform.h"
#include "app/desktop/presses.h"
#include "app/game.h"
#include "app/keys.h"
#include "app/words/speech_lines.h"

int menu_choice;
std::string menu_return_note;
ALLEGRO_MOUSE_STATE mouse_state;
ALLEGRO_KEYBOARD_STATE keyboard_state;

// Every screen sees the mouse one poll late: the values handed out are those the previous
// call captured. The screens are written around this (a press shows up a frame after it
// happened, and the first poll of a new screen returns what the menu saw).
void poll_mouse(int* x, int* y, int* buttons, int* hover_cell) {
  *hover_cell = -1;
  *x = mouse_state.x;
  *y = mouse_state.y;
  *buttons = mouse_state.buttons;
  const int last_x = mouse_state.x, last_y = mouse_state.y;
  // A click made by a key takes the real pointer's place; the real one is still read and watched.
  take_key_pointer(x, y, buttons);
  platform().read_mouse(mouse_state);
  add_presses_between_polls(mouse_state);
  note_mouse_poll(mouse_state);
  // The player has gone back to the mouse: the ring of the keys gives way to the pointer.
  if (mouse_state.x != last_x || mouse_state.y != last_y) {
    if (focus_shown()) hide_focus();
    note_pointer_moved();
  }
}

void wait_for_release(int* x, int* y, int* buttons, int* hover_cell) {
  do {
    poll_mouse(x, y, buttons, hover_cell);
    rest(0.001);
    // A window asked to close is not kept waiting for a button that may never come up.
  } while (*buttons != 0 && !platform().window_asked_to_close());
}

void poll_keyboard() {
  platform().read_keyboard(keyboard_state);
  note_keyboard_poll(keyboard_state);
  gather_key_presses();
}

// The close button ends the game exactly as a held Escape does, in whatever screen is on show.
bool escape_held() { return al_key_down(&keyboard_state, ALLEGRO_KEY_ESCAPE) || platform().window_asked_to_close(); }

namespace {

// Escape as the last call saw it, whether a first press has been answered with the warning, and whether a
// second press has come: from then on the game is left, the screens below the first one too.
bool escape_was_down = false;
bool escape_warned = false;
bool escape_leaving = false;

bool other_key_down() {
  for (int key = 1; key < ALLEGRO_KEY_MAX; ++key)
    if (key != ALLEGRO_KEY_ESCAPE && al_key_down(&keyboard_state, key)) return true;
  return false;
}

}  // namespace

bool escape_leaves(Spoken warning) {
  if (!platform().speaking() || platform().window_asked_to_close()) return escape_held();
  const bool down = al_key_down(&keyboard_state, ALLEGRO_KEY_ESCAPE);
  const bool pressed = down && !escape_was_down;
  escape_was_down = down;
  if (escape_warned && !escape_leaving && other_key_down()) escape_warned = false;
  if (pressed && escape_warned) escape_leaving = true;
  if (pressed && !escape_warned) {
    escape_warned = true;
    platform().say(spoken(warning));
  }
  return escape_leaving;
}

void forget_escape() {
  escape_warned = false;
  escape_leaving = false;
  escape_was_down = al_key_down(&keyboard_state, ALLEGRO_KEY_ESCAPE);
}
