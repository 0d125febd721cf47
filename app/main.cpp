// Orvessa: start up, run the main menu until the player quits, tear down.
#include <string_view>

#include "app/game.h"
#include "app/screens.h"
#include "board/board.h"

int main(int argc, char** argv) {
  // --speak: say what the focus is on and what each act did, through the desktop's speech service.
  for (int i = 1; i < argc; ++i)
    if (std::string_view(argv[i]) == "--speak") speech_asked = true;
  init_game();
  compute_cell_positions();
  UserLayoutProbe user_layout_probe;
  main_menu(user_layout_probe);
  tear_down();
  user_layout_probe.close();
  return 0;
}
