// Dealing faces: pairs, the random draws it consumes, and what it leaves alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <vector>

#include "board/board.h"
#include "board/deal.h"

namespace {

constexpr int untouched_face = -7;

// Tiles on exactly these cells; every face set to a value no deal ever writes.
void set_tiles(const std::vector<int>& cells) {
  std::fill(std::begin(cell_occupied), std::end(cell_occupied), 0);
  std::fill(std::begin(cell_face), std::end(cell_face), untouched_face);
  for (const int cell : cells) cell_occupied[cell] = 1;
}

// n cells spread over the board: every layer, first and last columns, cell 0 and cell 755 included.
std::vector<int> spread_cells(int n) {
  std::vector<int> cells;
  cells.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) cells.push_back(static_cast<int>((static_cast<long>(i) * 755) / std::max(1, n - 1)));
  cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
  return cells;
}

std::array<int, 6> next_draws() {
  std::array<int, 6> draws{};
  for (int& draw : draws) draw = std::rand();
  return draws;
}

// How many values deal_faces took from rand(): find where the generator stands afterwards in a
// fresh run of the same seed.
int draws_taken_by_deal(unsigned seed) {
  std::srand(seed);
  deal_faces();
  const auto after = next_draws();
  for (int taken = 0; taken < 3000; ++taken) {
    std::srand(seed);
    for (int i = 0; i < taken; ++i) std::rand();
    if (next_draws() == after) return taken;
  }
  return -1;
}

TEST(Deal, EmptyBoardDrawsNoRandomNumberAndWritesNothing) {
  set_tiles({});
  EXPECT_EQ(draws_taken_by_deal(41), 0);
  for (int cell = 0; cell < cell_count; ++cell) ASSERT_EQ(cell_face[cell], untouched_face) << "cell " << cell;
}

TEST(Deal, TakesOneDrawPerPairAndTwoPerSwap) {
  for (const int n : {1, 2, 3, 5, 8, 37, 144, 756}) {
    set_tiles(spread_cells(n));
    const int expected = (n + 1) / 2 + 2 * n;
    EXPECT_EQ(draws_taken_by_deal(7), expected) << n << " tiles";
  }
}

// A tile takes part when its byte is above 0; a negative byte is no tile (the rules read it so too).
TEST(Deal, OnlyBytesAboveZeroAreTiles) {
  set_tiles({10, 20});
  cell_occupied[30] = -1;
  EXPECT_EQ(draws_taken_by_deal(3), 1 + 2 * 2);
  EXPECT_EQ(cell_face[30], untouched_face);
}

TEST(Deal, FacesComeInPairsOfOneKindOnTilesOnly) {
  for (const int n : {1, 2, 5, 36, 144, 756}) {
    const std::vector<int> cells = spread_cells(n);
    for (unsigned seed = 1; seed <= 20; ++seed) {
      set_tiles(cells);
      std::srand(seed);
      deal_faces();
      std::map<int, int> tiles_of_kind;
      for (int cell = 0; cell < cell_count; ++cell) {
        if (cell_occupied[cell] == 0) {
          ASSERT_EQ(cell_face[cell], untouched_face) << "empty cell " << cell << " changed, " << n << " tiles";
          continue;
        }
        ASSERT_GE(cell_face[cell], 1) << "cell " << cell;
        ASSERT_LE(cell_face[cell], 28) << "cell " << cell;
        ++tiles_of_kind[cell_face[cell]];
      }
      const auto odd_kinds = std::count_if(tiles_of_kind.begin(), tiles_of_kind.end(),
                                           [](const auto& kind) { return kind.second % 2 != 0; });
      EXPECT_EQ(odd_kinds, n % 2) << n << " tiles, seed " << seed;
    }
  }
}

TEST(Deal, TwoTilesAlwaysShowOneKind) {
  std::map<int, int> kinds_seen;
  for (unsigned seed = 1; seed <= 200; ++seed) {
    set_tiles({0, 755});
    std::srand(seed);
    deal_faces();
    ASSERT_EQ(cell_face[0], cell_face[755]) << "seed " << seed;
    ++kinds_seen[cell_face[0]];
  }
  // The kind itself is drawn, not fixed: 200 deals over 28 kinds show most of them.
  EXPECT_GT(kinds_seen.size(), 20u);
}

TEST(Deal, FacesAreAFunctionOfTheSeed) {
  const std::vector<int> cells = spread_cells(144);
  std::vector<int> first, second;
  for (std::vector<int>* faces : {&first, &second}) {
    set_tiles(cells);
    std::srand(2024);
    deal_faces();
    faces->assign(std::begin(cell_face), std::end(cell_face));
  }
  EXPECT_EQ(first, second);
}

// Worked by hand from the first values of glibc's rand() after srand(1):
//   R0 = 1804289383, 1804289383 mod 28 = 15 -> kind 16     list 16 16 19 19 10
//   R1 =  846930886,  846930886 mod 28 = 18 -> kind 19
//   R2 = 1681692777, 1681692777 mod 28 =  9 -> kind 10
//   swaps (R mod 5): R3 1714636915 -> 0, R4 1957747793 -> 3    19 16 19 16 10
//                    R5  424238335 -> 0, R6  719885386 -> 1    16 19 19 16 10
//                    R7 1649760492 -> 2, R8  596516649 -> 4    16 19 10 16 19
//                    R9 1189641421 -> 1, R10 1025202362 -> 2   16 10 19 16 19
//                    R11 1350490027 -> 2, R12 783368690 -> 0   19 10 16 16 19
TEST(Deal, SmallDealMatchesTheDrawsWorkedByHand) {
  std::srand(1);
  const std::vector<int> glibc_start = {1804289383, 846930886, 1681692777, 1714636915, 1957747793};
  for (const int expected : glibc_start)
    if (std::rand() != expected) GTEST_SKIP() << "this C library's rand() is not glibc's";

  const std::vector<int> cells = {0, 11, 120, 647, 755};
  set_tiles(cells);
  std::srand(1);
  deal_faces();
  std::vector<int> faces;
  faces.reserve(cells.size());
  for (const int cell : cells) faces.push_back(cell_face[cell]);
  EXPECT_EQ(faces, (std::vector<int>{19, 10, 16, 16, 19}));
}

}  // namespace
