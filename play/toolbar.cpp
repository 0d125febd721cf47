// Which of the toolbar's buttons lies under the pointer and whether it can act, from the toolbar's
// table (board/toolbars.h): read by the play screen's rules and its drawing alike.
#include "board/toolbars.h"
#include "play/play_screen.h"

int toolbar_button_at(int mouse_x, int mouse_y) { return button_at(play_toolbar, mouse_x, mouse_y); }

bool toolbar_button_enabled(int button, int pair_count, bool history_empty) {
  if (button < new_game_button || button > button_count(play_toolbar)) return false;
  return button_can_act(button_row(play_toolbar, button).enabled, {pair_count, history_empty, 0});
}
