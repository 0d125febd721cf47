// Orvessa: start up, run the main menu until the player quits, tear down.
#include "app/game.h"
#include "app/screens.h"
#include "board/board.h"

int main() {
  init_game();
  compute_cell_positions();
  UserLayoutProbe user_layout_probe;
  main_menu(user_layout_probe);
  tear_down();
  user_layout_probe.close();
  return 0;
}
