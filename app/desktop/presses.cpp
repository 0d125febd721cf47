// The presses the window reported between two polls, added to the next poll's snapshot.
#include "app/desktop/presses.h"

namespace {
// Buttons pressed since the last poll, and where the last of them went down.
int pressed = 0;
int pressed_x = 0, pressed_y = 0;
}  // namespace

void note_press_between_polls(int button, int x, int y) {
  if (button < 1 || button > 31) return;
  pressed |= 1 << (button - 1);
  pressed_x = x;
  pressed_y = y;
}

void add_presses_between_polls(ALLEGRO_MOUSE_STATE& state) {
  const int missed = pressed & ~state.buttons;
  pressed = 0;
  if (missed == 0) return;
  // Up again already: it counts where it went down, not where the pointer has gone since.
  if (state.buttons == 0) {
    state.x = pressed_x;
    state.y = pressed_y;
  }
  state.buttons |= missed;
}

void forget_presses_between_polls() { pressed = 0; }
