// Where the toolbar's buttons lie and when each can act: read by the play screen's rules and its drawing alike.
#include "play/play_screen.h"

int toolbar_button_at(int mouse_x, int mouse_y) {
  if (mouse_y <= 8 || mouse_y > 37) return no_button;
  for (int button = new_game_button; button <= menu_button; ++button) {
    const int left = 225 + 70 * (button - 1);
    if (left < mouse_x && mouse_x <= left + 69) return button;
  }
  return no_button;
}

bool toolbar_button_enabled(int button, int pair_count, bool history_empty) {
  switch (button) {
    case new_game_button: return history_empty;
    case hint_button: return pair_count > 0;
    case shuffle_button: return pair_count == 0;
    case undo_button: return !history_empty;
    case menu_button: return true;
    default: return false;
  }
}
