// The layout editor's rules on boards built in a line or two: candidates, clicks, counts, controls.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "board/board.h"
#include "editor/editor_rules.h"

namespace {

class EditorRules : public ::testing::Test {
 protected:
  void SetUp() override {
    compute_cell_positions();
    clear_board();
  }
  void TearDown() override { clear_board(); }
  static void put(std::initializer_list<int> cells) {
    for (int c : cells) cell_occupied[c] = 1;
  }
};

TEST_F(EditorRules, WithOneLayerEveryGroundCellIsACandidateAndNothingAbove) {
  for (int ground = 0; ground < cells_per_layer; ++ground) {
    EXPECT_TRUE(is_candidate(1, ground)) << ground;
    EXPECT_EQ(hovered_candidate(1, cell_x[ground] + 30, cell_y[ground] + 22), ground);
  }
}

TEST_F(EditorRules, AboveTheGroundOnlyCellsStandingOnATileAreCandidates) {
  // Ground tiles at 0 and 5, a tile on 5 on layer 1; three layers shown, so layer 2 is edited.
  put({0, 5, 113});
  EXPECT_TRUE(is_candidate(2, 108));
  EXPECT_TRUE(is_candidate(2, 113));
  EXPECT_FALSE(is_candidate(2, 109));
  EXPECT_TRUE(is_candidate(3, 221));   // on 113
  EXPECT_FALSE(is_candidate(3, 216));  // 108 is empty, though 0 below it holds a tile
  EXPECT_EQ(hovered_candidate(3, cell_x[221] + 30, cell_y[221] + 22), 221);
  EXPECT_EQ(hovered_candidate(3, cell_x[216] + 30, cell_y[216] + 22), -1);
  // The tile on layer 1 is not hit through the layer above it: only the top shown layer is edited.
  EXPECT_EQ(hovered_candidate(3, cell_x[113] + 55, cell_y[113] + 40), -1);
}

TEST_F(EditorRules, HoverBoxIsOpenOnAllFourSides) {
  // Cell 0's face spans (50, 150)..(110, 195); cell 1 starts at x 110, cell 12 at y 195.
  struct Case {
    int x, y, cell;
  };
  const Case cases[] = {
      {50, 170, -1}, {51, 170, 0},   {109, 170, 0},   {110, 170, -1}, {111, 170, 1},
      {80, 150, -1}, {80, 151, 0},   {80, 194, 0},    {80, 195, -1},  {80, 196, 12},
      {0, 0, -1},    {790, 590, -1}, {769, 554, 107}, {770, 550, -1}, {740, 555, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(hovered_candidate(1, c.x, c.y), c.cell) << c.x << ", " << c.y;
}

TEST_F(EditorRules, ClicksPlaceAndRemoveOnlyWithOneButtonAlone) {
  struct Case {
    const char* what;
    std::vector<int> board;
    int cell, buttons;
    bool changed;
    int8_t after;
  };
  const Case cases[] = {
      {"primary on an empty cell places", {}, 3, 1, true, 1},
      {"primary on a tile leaves it", {3}, 3, 1, false, 1},
      {"secondary on a tile removes it", {3}, 3, 2, true, 0},
      {"secondary on an empty cell", {}, 3, 2, false, 0},
      {"both buttons place nothing", {}, 3, 3, false, 0},
      {"both buttons remove nothing", {3}, 3, 3, false, 1},
      {"a third button does nothing", {}, 3, 4, false, 0},
      {"no button", {}, 3, 0, false, 0},
      {"a tile carrying one stays", {3, 111}, 3, 2, false, 1},
      {"a tile on layer 5 with nothing above goes", {5, 113, 221, 329, 437, 545}, 545, 2, true, 0},
      {"no cell hovered", {3}, -1, 2, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clear_board();
    for (int cell : c.board) cell_occupied[cell] = 1;
    EXPECT_EQ(apply_edit(c.cell, c.buttons), c.changed);
    EXPECT_EQ(cell_occupied[c.cell < 0 ? 3 : c.cell], c.after);
  }
}

TEST_F(EditorRules, CountsCoverTheShownLayersOnly) {
  put({0, 1, 2, 108, 109, 216, 700});
  struct Case {
    int shown, placed, top;
  };
  for (const Case c : {Case{1, 3, 3}, Case{2, 5, 2}, Case{3, 6, 1}, Case{4, 6, 0}, Case{6, 6, 0}}) {
    const TileCounts counts = count_tiles(c.shown);
    EXPECT_EQ(counts.placed, c.placed) << c.shown << " layers";
    EXPECT_EQ(counts.top_layer, c.top) << c.shown << " layers";
  }
}

TEST_F(EditorRules, ControlsUnderThePointer) {
  struct Case {
    int x, y, shown, top_tiles;
    Control hot;
  };
  const Case cases[] = {
      // Toolbar buttons: open on the left and the top, closed on the right and the bottom.
      {260, 20, 1, 0, Control::none},
      {261, 20, 1, 0, Control::clear},
      {329, 20, 1, 0, Control::clear},
      {330, 20, 1, 0, Control::none},
      {331, 20, 1, 0, Control::save},
      {435, 20, 1, 0, Control::try_out},
      {539, 20, 1, 0, Control::back},
      {540, 20, 1, 0, Control::none},
      {300, 5, 1, 0, Control::none},
      {300, 6, 1, 0, Control::clear},
      {300, 35, 1, 0, Control::clear},
      {300, 36, 1, 0, Control::none},
      // The left arrow: a closed box, hot only while a layer can be taken away.
      {409, 44, 2, 0, Control::layer_down},
      {421, 56, 2, 0, Control::layer_down},
      {408, 50, 2, 0, Control::none},
      {422, 50, 2, 0, Control::none},
      {415, 43, 2, 0, Control::none},
      {415, 57, 2, 0, Control::none},
      {415, 50, 1, 5, Control::none},
      {415, 50, 6, 0, Control::layer_down},
      // The right arrow: hot while fewer than six layers show and the top one holds a tile.
      {449, 44, 1, 1, Control::layer_up},
      {461, 56, 5, 1, Control::layer_up},
      {448, 50, 1, 1, Control::none},
      {462, 50, 1, 1, Control::none},
      {455, 50, 1, 0, Control::none},
      {455, 50, 6, 3, Control::none},
      // Between the arrows and elsewhere.
      {435, 50, 3, 1, Control::none},
      {100, 300, 3, 1, Control::none},
  };
  for (const Case& c : cases)
    EXPECT_EQ(hot_control_at(c.x, c.y, c.shown, c.top_tiles), c.hot)
        << "(" << c.x << ", " << c.y << ") with " << c.shown << " layers, " << c.top_tiles << " on top";
}

TEST_F(EditorRules, ArrowConditions) {
  struct Case {
    int shown, top_tiles;
    bool fewer, more;
  };
  const Case cases[] = {
      {1, 0, false, false}, {1, 1, false, true}, {2, 0, true, false}, {2, 7, true, true},
      {5, 1, true, true},   {6, 1, true, false}, {6, 0, true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(can_show_fewer_layers(c.shown), c.fewer) << c.shown << " layers";
    EXPECT_EQ(can_show_more_layers(c.shown, c.top_tiles), c.more) << c.shown << " layers, " << c.top_tiles;
  }
}

TEST_F(EditorRules, SaveAndTryDecisions) {
  EXPECT_EQ(decide_save(0, false), SaveDecision::nothing);
  EXPECT_EQ(decide_save(0, true), SaveDecision::nothing);
  EXPECT_EQ(decide_save(2, false), SaveDecision::save);
  EXPECT_EQ(decide_save(4, false), SaveDecision::save);
  EXPECT_EQ(decide_save(3, false), SaveDecision::refuse_odd);
  EXPECT_EQ(decide_save(3, true), SaveDecision::refuse_odd);
  // The count turned even during the press that showed the message: nothing until a release.
  EXPECT_EQ(decide_save(4, true), SaveDecision::hold_off);

  EXPECT_EQ(decide_try(0), TryDecision::nothing);
  EXPECT_EQ(decide_try(1), TryDecision::refuse_odd);
  EXPECT_EQ(decide_try(7), TryDecision::refuse_odd);
  EXPECT_EQ(decide_try(2), TryDecision::trial);

  EXPECT_TRUE(tile_line_shown(0, true));
  EXPECT_TRUE(tile_line_shown(1, false));
  EXPECT_FALSE(tile_line_shown(1, true));
  EXPECT_FALSE(tile_line_shown(2, true));
}

TEST_F(EditorRules, ClearEmptiesEveryLayer) {
  std::fill(std::begin(cell_occupied), std::end(cell_occupied), 1);
  clear_board();
  EXPECT_EQ(std::count(std::begin(cell_occupied), std::end(cell_occupied), 0), cell_count);
}

}  // namespace
