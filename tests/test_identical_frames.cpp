// Kept pictures and unblended copies are only shortcuts: a whole session through every screen must
// present exactly the same pixels with them as with every frame drawn anew.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "app/game.h"
#include "app/picture_reuse.h"
#include "app/screens.h"
#include "board/board.h"
#include "tests/support/game_fixture.h"
#include "tests/support/random_player.h"

namespace {

uint64_t picture_hash(ALLEGRO_BITMAP* bitmap) {
  ALLEGRO_LOCKED_REGION* region = al_lock_bitmap(bitmap, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_READONLY);
  uint64_t hash = 1469598103934665603ull;
  for (int y = 0; y < al_get_bitmap_height(bitmap); ++y) {
    const auto* row = static_cast<const uint32_t*>(region->data) + y * (region->pitch / 4);
    for (int x = 0; x < al_get_bitmap_width(bitmap); ++x) hash = (hash ^ row[x]) * 1099511628211ull;
  }
  al_unlock_bitmap(bitmap);
  return hash;
}

class IdenticalFrames : public GameTest {
 protected:
  // Plays one seeded session from the main menu, again and again until the script is used up, and
  // returns the hash of every presented frame.
  std::vector<uint64_t> session(bool reuse, unsigned seed, int polls) {
    delete script;
    script = new ScriptedPlatform();
    set_platform(script);
    forget_kept_pictures();
    reuse_pictures = reuse;
    std::srand(seed);
    std::fill(std::begin(cell_occupied), std::end(cell_occupied), 0);
    std::fill(std::begin(cell_face), std::end(cell_face), 0);
    // A dense heap of three layers as the saved layout, so that tiles hide each other; the editor's
    // saves may replace it as the session goes on.
    std::vector<int> heap;
    for (int layer = 0; layer < 3; ++layer)
      for (int row = layer; row < board_rows - layer; ++row)
        for (int column = layer; column < board_columns - layer; ++column)
          heap.push_back(cell_index(layer, row, column));
    write_layout("data0.map", heap);
    menu_choice = 0;
    mouse_state = {};
    keyboard_state = {};
    std::mt19937 rng(seed);
    add_random_play(*script, rng, polls);
    std::vector<uint64_t> frames;
    script->on_present = [&](int) { frames.push_back(picture_hash(script->screen())); };
    try {
      while (script->polls_left() > 0) {
        UserLayoutProbe probe;
        al_set_target_bitmap(script->screen());
        main_menu(probe);
      }
    } catch (const ScriptRanOut&) {
    }
    reuse_pictures = true;
    return frames;
  }
};

TEST_F(IdenticalFrames, EveryPresentedFrameMatchesTheStraightforwardDrawing) {
  const auto kept = session(true, 11, 1200);
  const auto anew = session(false, 11, 1200);
  ASSERT_EQ(kept.size(), anew.size());
  EXPECT_GT(kept.size(), 600u);
  for (size_t i = 0; i < kept.size(); ++i) ASSERT_EQ(kept[i], anew[i]) << "frame " << i + 1 << " differs";
}

}  // namespace
