// A long session of a seeded random player across every screen, with the board's promises checked
// after every frame: nothing a player can do breaks them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "app/game.h"
#include "app/screens.h"
#include "board/board.h"
#include "play/play_screen.h"
#include "tests/support/game_fixture.h"
#include "tests/support/random_player.h"

namespace {

namespace fs = std::filesystem;

// What must hold after every presented frame; returns the first broken promise, or "".
std::string broken_promise() {
  for (int c = 0; c < cell_count; ++c)
    if (cell_occupied[c] != 0 && cell_occupied[c] != 1)
      return "cell " + std::to_string(c) + " holds a byte other than 0 and 1";

  if (const GameState* game = game_in_play()) {
    for (int c = 0; c < cell_count; ++c)
      if (cell_occupied[c] && (cell_face[c] < 1 || cell_face[c] > 28))
        return "tile on cell " + std::to_string(c) + " has face " + std::to_string(cell_face[c]);
    const auto& history = game->move_history;
    if (history.size() % 2 != 0) return "the move history has an odd length";
    std::set<int> seen;
    for (int c : history) {
      if (c < 0 || c >= cell_count) return "the move history names cell " + std::to_string(c);
      if (!seen.insert(c).second) return "the move history names cell " + std::to_string(c) + " twice";
      if (cell_occupied[c] != 0) return "the move history names cell " + std::to_string(c) + ", which holds a tile";
    }
  }

  // A trial plays inside the editor and may leave tiles over emptied cells, until the editor clears.
  if (layout_editor_running() && !game_in_play())
    for (int c = cells_per_layer; c < cell_count; ++c)
      if (cell_occupied[c] && !cell_occupied[c - cells_per_layer])
        return "in the editor, the tile on cell " + std::to_string(c) + " stands on nothing";

  std::error_code error;
  if (fs::exists("pliki/data0.map", error) && fs::file_size("pliki/data0.map", error) != cell_count)
    return "the saved layout is not 756 bytes";
  return "";
}

class LongPlay : public GameTest {};

TEST_F(LongPlay, RandomPlayerKeepsEveryPromiseFor200000Polls) {
  draw_into_one_pixel();
  std::mt19937 rng(2026);
  add_random_play(*script, rng, 200000);
  std::string broken;
  int frames = 0, frames_in_play = 0, frames_in_editor = 0;
  script->on_present = [&](int) {
    ++frames;
    frames_in_play += game_in_play() != nullptr;
    frames_in_editor += layout_editor_running() && !game_in_play();
    if (broken.empty()) broken = broken_promise();
  };
  int sessions = 0;
  try {
    while (script->polls_left() > 0 && broken.empty()) {
      UserLayoutProbe probe;
      al_set_target_bitmap(script->screen());
      main_menu(probe);
      ++sessions;
    }
  } catch (const ScriptRanOut&) {
  }
  EXPECT_EQ(broken, "") << "after frame " << frames;
  EXPECT_TRUE(script->cues.empty()) << "a player on the mouse who does not hear the game hears no cue";
  // The player must really have played and edited, not wandered the menu.
  EXPECT_GT(frames_in_play, 10000);
  EXPECT_GT(frames_in_editor, 10000);
  std::cout << "frames " << frames << ", in play " << frames_in_play << ", in the editor " << frames_in_editor
            << ", menu runs " << sessions << ", rested " << script->rested << " s of game time\n";
}

}  // namespace
