// The hint marks of the play screen come from the cell pass itself: each tile is tested against the
// hinted free-list positions as the pass, rebuilding the list, has them when it draws the tile.
#include <gtest/gtest.h>

#include <vector>

#include "app/drawing/picture_reuse.h"
#include "app/game.h"
#include "board/atlas.h"
#include "board/board.h"
#include "play/play_screen.h"
#include "tests/support/game_fixture.h"

namespace {

constexpr Rgb body_colour{0, 0, 200};
constexpr Rgb hint_colour{200, 0, 200};

void paint(Region region, ALLEGRO_COLOR colour) {
  al_set_target_bitmap(atlas);
  for (int y = region.y; y < region.y + region.h; ++y)
    for (int x = region.x; x < region.x + region.w; ++x) al_put_pixel(x, y, colour);
}

// Plain bodies and hint marks, and faces with a see-through square where the mark would show.
void paint_plain_tiles() {
  paint(tile_body, al_map_rgb(body_colour.r, body_colour.g, body_colour.b));
  paint(hint_mark, al_map_rgb(hint_colour.r, hint_colour.g, hint_colour.b));
  for (int kind = 1; kind <= 28; ++kind) {
    const Region face = face_region(kind);
    paint(face, al_map_rgb(0, 160, 0));
    paint({face.x + 5, face.y + 5, 10, 10}, al_map_rgba(0, 0, 0, 0));
  }
}

bool marked(int cell) { return pixel(frame_buffer, cell_x[cell] + 9, cell_y[cell] + 9) == hint_colour; }

// Layer 1, row 1: 121 and 123 (a pair) with 122 boxed in between them, over 13 and 15 on the ground.
// Layer 1, row 4: 157 and 160, the hinted pair. The last pass listed 121 123 157 160, the hint on
// positions 2 and 3.
const std::vector<int> hinted_pair = {157, 160};
const std::vector<int> before_the_pair_is_taken = {13, 15, 121, 122, 123, 157, 160};
// Taking 121 and 123 frees 13, 15 and 122: three free tiles before 157 where there were two, so
// positions 2 and 3 name 122 and 157 by the time 157 and 160 are drawn.
const std::vector<int> after_the_pair_is_taken = {13, 15, 122, 157, 160};

struct HintCase {
  const char* name;
  std::vector<int> board;
  bool hint_marked;
};

class HintMarks : public GameTest, public ::testing::WithParamInterface<HintCase> {};

TEST_P(HintMarks, TheCellPassMarksTheTilesItsOwnListNames) {
  paint_plain_tiles();
  forget_kept_pictures();
  for (bool reuse : {true, false}) {
    SCOPED_TRACE(reuse ? "with the drawing shortcuts" : "drawn straightforwardly");
    reuse_pictures = reuse;
    set_board(GetParam().board, {});
    for (int cell : GetParam().board) cell_face[cell] = 1 + cell % 28;
    cell_face[121] = cell_face[123] = 5;
    cell_face[157] = cell_face[160] = 7;
    menu_choice = 2;
    GameState game;
    game.free.free_count = 4;
    const int last_list[] = {121, 123, 157, 160};
    for (int i = 0; i < 4; ++i) {
      game.free.free_cells[i] = last_list[i];
      game.free.free_faces[i] = cell_face[last_list[i]];
    }
    game.pairs.pair_count = 2;
    game.pairs.hint_first = 2;
    game.pairs.hint_second = 3;
    game.hint_active = true;
    draw_backdrop();
    draw_tiles_and_classify(game);
    for (int cell : hinted_pair) EXPECT_EQ(marked(cell), GetParam().hint_marked) << cell;
    for (int cell : GetParam().board) {
      if (cell == 157 || cell == 160) continue;
      EXPECT_FALSE(marked(cell)) << cell;
    }
  }
  reuse_pictures = true;
}

INSTANTIATE_TEST_SUITE_P(Boards, HintMarks,
                         ::testing::Values(HintCase{"TheBoardAsTheHintFoundIt", before_the_pair_is_taken, true},
                                           HintCase{"APairTakenThatFreesEarlierTiles", after_the_pair_is_taken, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
