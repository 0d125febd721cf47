// The rules of play on boards built in a few lines: freedom, the cell pass, the click, pairs, hint, shuffle, undo.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "board/board.h"
#include "board/rules.h"

namespace {

// The board lives in global arrays, so it outlasts any one test. Each test therefore starts from
// an empty board set up here, places its tiles by cell index and calls the rules directly. An
// index is layer * 108 + row * 12 + column, over 7 layers of 9 rows and 12 columns, which gives 0
// to 755.
class Rules : public ::testing::Test {
 protected:
  // Tests that loop over a table also call this at the top of each pass, because the framework
  // runs it once per test and not once per case. Without that, the tiles of one case would still
  // stand in the next. The positions are needed for every check that passes pointer coordinates.
  void SetUp() override {
    std::fill(std::begin(cell_occupied), std::end(cell_occupied), 0);
    std::fill(std::begin(cell_face), std::end(cell_face), 0);
    compute_cell_positions();
  }
  // Adds to what is already on the board, so several calls can build one position with different
  // faces. Cells are not range-checked; callers must stay within 0 to 755.
  static void place(const std::vector<int>& cells, int face = 1) {
    for (int c : cells) {
      cell_occupied[c] = 1;
      cell_face[c] = face;
    }
  }
  // The free list is big; keep it off the stack of every test.
  std::unique_ptr<FreeList> free = std::make_unique<FreeList>();
};

// The next values of rand() after srand(seed) and `skip` draws: how the tests count draws.
std::vector<int> rand_after(unsigned seed, int skip) {
  // Reseeds the shared generator, so a test must store the values that follow the code it measures
  // before calling this. Equal triples then mean that the code drew exactly `skip` numbers since
  // the same seed.
  std::srand(seed);
  for (int i = 0; i < skip; ++i) std::rand();
  // A braced list is evaluated from left to right, so the three values keep the order in which
  // they were drawn.
  return {std::rand(), std::rand(), std::rand()};
}
// Reads on from wherever the code before it left the generator. Callers keep the result in a
// variable, as the order in which a comparison evaluates its two arguments is not fixed.
std::vector<int> next_rands() { return {std::rand(), std::rand(), std::rand()}; }

// --- Freedom -------------------------------------------------------------------------------------

TEST_F(Rules, FreedomTable) {
  struct Case {
    const char* what;
    std::vector<int> tiles;
    int tested;
    bool free;
  };
  // This is cell 53, in the middle of its layer, so both neighbours and the cell above exist.
  // Adding 108 gives the cell directly above, 216 the one two layers up, and 107 or 109 the cells
  // above its neighbours.
  const int mid = cell_index(0, 4, 5);
  // Index arithmetic alone would go wrong at the edges, and several cases pin that down. Cell 36
  // is column 0, so cell 35 ends the row above and is no left neighbour; cell 47 is column 11, so
  // 48 is no right neighbour. Cell 107 likewise ends layer 0 while 108 begins layer 1. For cell
  // 755 the cell above would be 863, past the end of the board.
  const Case cases[] = {
      {"alone", {mid}, mid, true},
      {"both neighbours", {mid - 1, mid, mid + 1}, mid, false},
      {"left neighbour only", {mid - 1, mid}, mid, true},
      {"right neighbour only", {mid, mid + 1}, mid, true},
      {"covered directly", {mid, mid + 108}, mid, false},
      {"covered two layers up only", {mid, mid + 216}, mid, true},
      {"tiles above the neighbours do not cover", {mid, mid + 107, mid + 109}, mid, true},
      {"column 0, right neighbour and c - 1 (end of the row above)",
       {cell_index(0, 3, 0), cell_index(0, 3, 1), cell_index(0, 2, 11)},
       cell_index(0, 3, 0),
       true},
      {"column 11, left neighbour and c + 1 (start of the row below)",
       {cell_index(0, 3, 11), cell_index(0, 3, 10), cell_index(0, 4, 0)},
       cell_index(0, 3, 11),
       true},
      {"column 0 covered", {cell_index(2, 0, 0), cell_index(3, 0, 0)}, cell_index(2, 0, 0), false},
      {"column 1 between column 0 and 2",
       {cell_index(0, 0, 0), cell_index(0, 0, 1), cell_index(0, 0, 2)},
       cell_index(0, 0, 1),
       false},
      {"layer 6 is never covered", {cell_index(6, 4, 5), cell_index(6, 4, 4)}, cell_index(6, 4, 5), true},
      {"last cell of the board", {755, 754}, 755, true},
      {"layer 6 between neighbours",
       {cell_index(6, 4, 4), cell_index(6, 4, 5), cell_index(6, 4, 6)},
       cell_index(6, 4, 5),
       false},
      {"last cell of layer 0, next layer's first cell full", {107, 106, 108}, 107, true},
  };
  for (const Case& c : cases) {
    SetUp();
    place(c.tiles);
    EXPECT_EQ(tile_is_free(c.tested), c.free) << c.what;
  }
}

// --- The cell pass -------------------------------------------------------------------------------

TEST_F(Rules, CellPassCountsEveryTileAndListsTheFreeOnesInCellOrder) {
  // A row of three on layer 0 with one tile on its middle, and one tile alone on layer 6.
  place({cell_index(0, 1, 3), cell_index(0, 1, 4), cell_index(0, 1, 5)}, 7);
  place({cell_index(1, 1, 4)}, 8);
  place({cell_index(6, 8, 0)}, 9);
  std::vector<int> drawn;
  // The pointer at (0, 0) lies on no tile, hence the hover cell of -1. The callback receives each
  // tile, free or not, as the pass reaches it.
  const CellPass pass = run_cell_pass(0, 0, *free, [&](int cell) { drawn.push_back(cell); });

  EXPECT_EQ(pass.tile_count, 5);
  EXPECT_EQ(pass.hover_cell, -1);
  // Cell 16 is drawn but missing from the free list: it has 15 and 17 beside it and 124 = 108 + 12
  // + 4 on top. Ascending order also means that lower layers are drawn before the tiles that
  // overlap them.
  EXPECT_EQ(drawn, (std::vector<int>{15, 16, 17, 124, 744}));
  const std::vector<int> cells(free->free_cells, free->free_cells + free->free_count);
  const std::vector<int> faces(free->free_faces, free->free_faces + free->free_count);
  EXPECT_EQ(cells, (std::vector<int>{15, 17, 124, 744}));
  // The two lists run in parallel: entry i of the faces belongs to entry i of the cells.
  EXPECT_EQ(faces, (std::vector<int>{7, 7, 8, 9}));
}

TEST_F(Rules, OnlyAFreeTileIsHitAndItsLeftAndTopEdgesAreOutside) {
  // Cell 0 lies at (50, 150); cell 2 at (170, 150) is blocked by cells 1 and 3.
  place({0, 1, 2, 3});
  struct Case {
    int x, y, hover;
  };
  // Cell 0 is hit for x from 51 and y from 151 up to 194, while 150 and 195 are outside. Cells 1
  // and 2 each have both neighbours, so points on them find nothing, and x = 231 is the first
  // column that hits cell 3.
  const Case cases[] = {
      {50, 151, -1},  {51, 151, 0},  {109, 194, 0},  {110, 170, -1},
      {80, 150, -1},  {80, 195, -1}, {200, 170, -1},  // on cell 2, which is not free
      {230, 170, -1}, {231, 170, 3},
  };
  for (const Case& c : cases)
    EXPECT_EQ(run_cell_pass(c.x, c.y, *free).hover_cell, c.hover) << "(" << c.x << ", " << c.y << ")";
}

TEST_F(Rules, WhereFreeTilesOverlapTheHigherOneIsHit) {
  // Cell 0 (50, 150) and cell 109 (102, 142, one layer up, one column right) both free.
  place({0, 109});
  // Tiles are 60 apart across, so cell 0 reaches from 50 to 110 and overlaps cell 109 from x = 102
  // on. At 105 both are under the pointer and the upper one wins; at 60 only cell 0 is there.
  EXPECT_EQ(run_cell_pass(105, 160, *free).hover_cell, 109);
  EXPECT_EQ(run_cell_pass(60, 160, *free).hover_cell, 0);
  // A tile on cell 108 covers cell 0, so the pointer only ever finds the upper tile.
  place({108});
  EXPECT_EQ(run_cell_pass(60, 160, *free).hover_cell, 108);
  // Cell 108 starts at x = 42 and ends near 102, and cell 109 ends above y = 190, so this point
  // touches cell 0 alone. Being covered makes all of cell 0 unhittable, even the part that shows.
  EXPECT_EQ(run_cell_pass(105, 190, *free).hover_cell, -1);  // cell 0's own corner, still covered
}

// --- The click on the board ----------------------------------------------------------------------

TEST_F(Rules, ClickTable) {
  // Cells 21 and 23 between them stay empty, so no tile here is hemmed in.
  constexpr int a = 20, b = 22, other = 24;  // three free tiles; a and b show face 5, other face 6
  struct Case {
    const char* what;
    Selection before;
    int hover;
    ClickOutcome outcome;
    Selection after;
    std::deque<int> history;
  };
  // The fields are the selected cell, its face, whether the current press has been used, and
  // whether a release has been seen. A click acts only when the press is unused and a release came
  // before it.
  const Selection none{-1, 0, false, true};
  const Selection a_selected{a, 5, false, true};
  const Selection a_used{a, 5, true, true};
  // A removed pair enters the history as the tile just clicked, then the one selected earlier.
  // Clicking a different face leaves the press unused, so the same press can still act on another
  // tile.
  const Case cases[] = {
      {"fresh press selects", none, a, ClickOutcome::selected, {a, 5, true, true}, {}},
      {"no release seen yet", {-1, 0, false, false}, a, ClickOutcome::nothing, {-1, 0, false, false}, {}},
      {"used press selects nothing", {-1, 0, true, true}, a, ClickOutcome::nothing, {-1, 0, true, true}, {}},
      {"press on empty board uses the press", none, -1, ClickOutcome::dropped, {-1, 0, true, true}, {}},
      {"the selected tile again drops it", a_selected, a, ClickOutcome::dropped, {-1, 0, true, true}, {}},
      {"held on the selected tile keeps it", a_used, a, ClickOutcome::nothing, a_used, {}},
      {"same face removes the pair", a_selected, b, ClickOutcome::removed, {-1, 0, true, true}, {b, a}},
      {"same face with a used press", a_used, b, ClickOutcome::nothing, a_used, {}},
      {"another face keeps the selection and the press fresh",
       a_selected,
       other,
       ClickOutcome::nothing,
       a_selected,
       {}},
      {"empty board keeps the selection", a_selected, -1, ClickOutcome::nothing, a_selected, {}},
  };
  for (const Case& c : cases) {
    SetUp();
    place({a, b}, 5);
    place({other}, 6);
    // The click changes the selection in place, so each case works on a copy and its table entry
    // stays as written.
    Selection selection = c.before;
    std::deque<int> history;
    EXPECT_EQ(click_on_board(selection, c.hover, history), c.outcome) << c.what;
    EXPECT_EQ(selection.selected_cell, c.after.selected_cell) << c.what;
    EXPECT_EQ(selection.selected_face, c.after.selected_face) << c.what;
    EXPECT_EQ(selection.press_handled, c.after.press_handled) << c.what;
    EXPECT_EQ(selection.release_seen, c.after.release_seen) << c.what;
    EXPECT_EQ(history, c.history) << c.what;
    const bool removed = c.outcome == ClickOutcome::removed;
    EXPECT_EQ(cell_occupied[a], removed ? 0 : 1) << c.what;
    EXPECT_EQ(cell_occupied[b], removed ? 0 : 1) << c.what;
    // Removal clears only the occupied flag. Undo relies on this, since the history stores cells
    // and no faces.
    EXPECT_EQ(cell_face[a], 5) << "a removed tile keeps its face";
  }
}

// --- Pairs and the hint --------------------------------------------------------------------------

void fill(FreeList& free, const std::vector<int>& faces) {
  // Builds the free list by hand, without a board or a cell pass. Entry i simply gets cell i,
  // because the pair search is checked by positions in the list.
  free.free_count = static_cast<int>(faces.size());
  for (int i = 0; i < free.free_count; ++i) {
    free.free_faces[i] = faces[i];
    free.free_cells[i] = i;
  }
}

// The pairs as the game defines them, listed the slow way.
std::vector<std::pair<int, int>> every_pair(const FreeList& free) {
  // Yields positions in the free list, not cells, ordered by the first and then the second. Faces
  // 3, 3, 3 give (0,1), (0,2), (1,2). Writing the bound as i + 1 < count keeps an empty list from
  // entering the loop.
  std::vector<std::pair<int, int>> pairs;
  for (int i = 0; i + 1 < free.free_count; ++i)
    for (int j = i + 1; j < free.free_count; ++j)
      if (free.free_faces[j] == free.free_faces[i]) pairs.emplace_back(i, j);
  return pairs;
}

TEST_F(Rules, PairCountTable) {
  struct Case {
    std::vector<int> faces;
    int pairs;
  };
  // A face shown n times gives n * (n - 1) / 2 pairs: three ones and two twos make 3 + 1 = 4.
  const Case cases[] = {
      {{}, 0},        {{4}, 0},          {{1, 2, 3}, 0},       {{3, 3}, 1},
      {{1, 1, 1}, 3}, {{2, 2, 2, 2}, 6}, {{1, 2, 1, 2, 1}, 4}, {{28, 1, 28}, 1},
  };
  for (const Case& c : cases) {
    fill(*free, c.faces);
    PairSearch search;
    // With a button held the search still counts the pairs but picks no new hint, so no random
    // draw is involved.
    search_pairs(*free, 1, search);
    EXPECT_EQ(search.pair_count, c.pairs) << ::testing::PrintToString(c.faces);
  }
}

TEST_F(Rules, PairAtFollowsTheOrderOfThePairwiseSearch) {
  std::srand(7);
  // The sizes run from a single possible pair up to 756, a free list as long as the whole board.
  // Small lists use only three faces so that repeats are likely.
  for (int size : {2, 5, 17, 108, 300, 756}) {
    std::vector<int> faces(size);
    for (int& f : faces) f = 1 + std::rand() % (size < 20 ? 3 : 28);
    fill(*free, faces);
    const auto pairs = every_pair(*free);
    // Start values that no pair can have, so a call that reported success without writing them
    // would show up.
    int first = -2, second = -2;
    for (size_t k = 0; k < pairs.size(); ++k) {
      ASSERT_TRUE(pair_at(*free, static_cast<int>(k), &first, &second)) << size << " tiles, pair " << k;
      ASSERT_EQ(std::make_pair(first, second), pairs[k]) << size << " tiles, pair " << k;
    }
    // One past the last index must be refused. This is the only check made when the drawn faces
    // happen to hold no pair.
    EXPECT_FALSE(pair_at(*free, static_cast<int>(pairs.size()), &first, &second));
  }
}

TEST_F(Rules, WithNoButtonTheHintIsRedrawnOncePerPair) {
  fill(*free, {3, 3, 3, 9, 9});  // four pairs: (0,1) (0,2) (1,2) (3,4)
  PairSearch search;
  std::srand(11);
  search_pairs(*free, 0, search);
  const std::vector<int> after = next_rands();

  std::srand(11);
  // The first three draws are overwritten as further pairs are counted; the fourth, made for the
  // last pair, decides the hint.
  for (int i = 0; i < 3; ++i) std::rand();
  const int last = std::rand();
  EXPECT_EQ(after, rand_after(11, 4)) << "one draw per pair";
  EXPECT_EQ(search.hint_index, last % 4);
  const auto pairs = every_pair(*free);
  EXPECT_EQ(std::make_pair(search.hint_first, search.hint_second), pairs[search.hint_index]);
}

TEST_F(Rules, WhileAButtonIsHeldTheHintStaysOnItsPair) {
  fill(*free, {3, 3, 3, 9, 9});
  PairSearch search;
  // Index 3 is the fourth pair, the two nines at positions 3 and 4. The search must look these
  // positions up from the index alone, as nothing else is filled in.
  search.hint_index = 3;
  for (int buttons : {1, 2, 3}) {
    std::srand(5);
    search_pairs(*free, buttons, search);
    const auto after = next_rands();
    EXPECT_EQ(after, rand_after(5, 0)) << "no draw with buttons " << buttons;
    EXPECT_EQ(search.hint_index, 3);
    EXPECT_EQ(search.hint_first, 3);
    EXPECT_EQ(search.hint_second, 4);
  }
}

TEST_F(Rules, AHintBeyondThePairsLeftNamesNoPair) {
  // Picked among four pairs; then the board lost some while the button was held.
  fill(*free, {3, 3, 7});
  PairSearch search;
  search.hint_index = 3;
  search.hint_first = 3;
  search.hint_second = 4;
  // Only pair (0,1) is left, so index 3 points past the end. Both positions must become -1; the
  // old 3 and 4 would lie outside a list of three entries.
  search_pairs(*free, 1, search);
  EXPECT_EQ(search.pair_count, 1);
  EXPECT_EQ(search.hint_first, -1);
  EXPECT_EQ(search.hint_second, -1);
  // No pairs at all draws nothing.
  fill(*free, {1, 2});
  std::srand(3);
  search_pairs(*free, 0, search);
  EXPECT_EQ(search.pair_count, 0);
  EXPECT_EQ(search.hint_first, -1);
  const auto after = next_rands();
  EXPECT_EQ(after, rand_after(3, 0));
}

// Tiles over empty cells: every other column free on every layer, far more than 108 free tiles.
std::vector<int> many_free_tiles() {
  // Each row gets six tiles with gaps between, so none has a neighbour. Odd layers start at column
  // 1, so the cell directly above a tile is empty. That makes 7 * 9 * 6 = 378 tiles, all of them
  // free.
  std::vector<int> cells;
  for (int layer = 0; layer < board_layers; ++layer)
    for (int row = 0; row < board_rows; ++row)
      for (int column = layer % 2; column < board_columns; column += 2) cells.push_back(cell_index(layer, row, column));
  return cells;
}

TEST_F(Rules, ABoardWithHundredsOfFreeTilesCountsEveryPair) {
  const auto cells = many_free_tiles();
  std::srand(2);
  for (int c : cells) {
    cell_occupied[c] = 1;
    cell_face[c] = 1 + std::rand() % 28;
  }
  run_cell_pass(0, 0, *free);
  EXPECT_EQ(free->free_count, static_cast<int>(cells.size()));
  EXPECT_GT(free->free_count, 108);

  PairSearch search;
  search_pairs(*free, 0, search);
  const auto pairs = every_pair(*free);
  // More pairs than the 108 cells of a layer, so the count and the hint are tried well beyond a
  // small board.
  EXPECT_GT(pairs.size(), 108u);
  EXPECT_EQ(search.pair_count, static_cast<int>(pairs.size()));
  ASSERT_GE(search.hint_first, 0);
  EXPECT_EQ(std::make_pair(search.hint_first, search.hint_second), pairs[search.hint_index]);

  // All one face: 378 free tiles give 378 * 377 / 2 pairs.
  for (int c : cells) cell_face[c] = 4;
  // The free list holds faces of its own, so the pass must run again after the board's faces
  // change; otherwise the search would still see the old ones.
  run_cell_pass(0, 0, *free);
  search_pairs(*free, 0, search);
  EXPECT_EQ(search.pair_count, 378 * 377 / 2);
  EXPECT_LT(search.hint_index, search.pair_count);
}

// --- Shuffle and undo ----------------------------------------------------------------------------

TEST_F(Rules, ShuffleDrawsFourTimesPerTileAndKeepsTheFacesOfTheBoard) {
  for (int n : {1, 2, 5, 40}) {
    SetUp();
    std::vector<int> cells, faces;
    for (int i = 0; i < n; ++i) {
      // Spreads the tiles as cells 7, 20, 33 and so on, up to 514 for 40 tiles. Cell 3 is never
      // among them and can serve as the untouched empty cell.
      cells.push_back(i * 13 + 7);
      faces.push_back(1 + i % 28);
      cell_occupied[cells.back()] = 1;
      cell_face[cells.back()] = faces.back();
    }
    cell_face[3] = 17;  // an empty cell's face is left alone
    std::srand(99);
    shuffle_faces();
    const auto after_shuffle = next_rands();
    // Four draws per tile are two swaps per tile, each taking two draws. Five tiles must thus use
    // exactly 20 numbers.
    EXPECT_EQ(after_shuffle, rand_after(99, 4 * n)) << n << " tiles";
    std::vector<int> after;
    after.reserve(cells.size());
    for (int c : cells) after.push_back(cell_face[c]);
    // Compares the faces with their multiplicity: with 40 tiles, faces 1 to 12 occur twice and
    // must still do so afterwards.
    EXPECT_TRUE(std::is_permutation(after.begin(), after.end(), faces.begin())) << n << " tiles";
    EXPECT_EQ(cell_face[3], 17);
  }
}

TEST_F(Rules, ShuffleFollowsItsDrawsInOrder) {
  // Three tiles: each swap takes a = first draw mod 3, then b = second draw mod 3.
  place({10}, 1);
  place({11}, 2);
  place({12}, 3);
  std::srand(42);
  std::vector<int> expected{1, 2, 3};
  // Three tiles make six swaps, or twelve draws. The drawn numbers are positions among the
  // occupied cells in cell order, so 0, 1 and 2 stand for cells 10, 11 and 12. Both draws may name
  // the same tile, and that swap changes nothing.
  for (int swap = 0; swap < 6; ++swap) {
    const int a = std::rand() % 3;
    const int b = std::rand() % 3;
    std::swap(expected[a], expected[b]);
  }
  // The same seed again, so that the shuffle sees the very numbers used to work out the expected
  // order.
  std::srand(42);
  shuffle_faces();
  EXPECT_EQ((std::vector<int>{cell_face[10], cell_face[11], cell_face[12]}), expected);
}

TEST_F(Rules, ShuffleOfAnEmptyBoardDrawsNothing) {
  cell_face[5] = 9;
  std::srand(8);
  shuffle_faces();
  const auto after = next_rands();
  EXPECT_EQ(after, rand_after(8, 0));
  EXPECT_EQ(cell_face[5], 9);
}

TEST_F(Rules, UndoPutsBackTheLastPairOnly) {
  place({1, 3}, 4);
  place({30, 40}, 6);
  std::deque<int> history{3, 1, 40, 30};
  // Clears only the occupied flags, leaving the board as removal does, with the faces still in
  // place for undo to bring back.
  for (int c : history) cell_occupied[c] = 0;
  ASSERT_TRUE(undo_last_pair(history));
  // The history works as a stack with its newest pair at the back: 40 and 30 go first, 3 and 1
  // remain.
  EXPECT_EQ(history, (std::deque<int>{3, 1}));
  EXPECT_EQ(cell_occupied[30], 1);
  EXPECT_EQ(cell_occupied[40], 1);
  EXPECT_EQ(cell_occupied[1], 0);
  EXPECT_EQ(cell_face[30], 6);
  ASSERT_TRUE(undo_last_pair(history));
  EXPECT_TRUE(history.empty());
  EXPECT_EQ(cell_occupied[1] + cell_occupied[3], 2);
  EXPECT_FALSE(undo_last_pair(history));
  // Undo works on whole pairs. With a single entry it must refuse and put no tile back.
  std::deque<int> odd{5};
  EXPECT_FALSE(undo_last_pair(odd));
  EXPECT_EQ(cell_occupied[5], 0);
}

}  // namespace
