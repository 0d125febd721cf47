// Where each cell of the board is drawn, and the index arithmetic every rule leans on.
#include <gtest/gtest.h>

#include "board/board.h"

namespace {

TEST(CellGeometry, CornersOfTheBoard) {
  // Fills cell_x and cell_y, so it must run before they are read; each test calls it itself and
  // needs no other test first.
  compute_cell_positions();
  struct Case {
    int index, layer, row, column, x, y;
  };
  // Each layer shifts 8 pixels left and up: cell 755 = 6*108 + 8*12 + 11 lies at x = 50 + 11*60 -
  // 6*8 = 662.
  const Case cases[] = {
      {0, 0, 0, 0, 50, 150},   {11, 0, 0, 11, 710, 150}, {107, 0, 8, 11, 710, 510},
      {108, 1, 0, 0, 42, 142}, {648, 6, 0, 0, 2, 102},   {755, 6, 8, 11, 662, 462},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(cell_index(c.layer, c.row, c.column), c.index);
    EXPECT_EQ(layer_of(c.index), c.layer);
    EXPECT_EQ(row_of(c.index), c.row);
    EXPECT_EQ(column_of(c.index), c.column);
    EXPECT_EQ(cell_x[c.index], c.x);
    EXPECT_EQ(cell_y[c.index], c.y);
  }
}

TEST(CellGeometry, WholeBoardStaysBelowTheToolbarsAndInsideTheWindow) {
  compute_cell_positions();
  for (int c = 0; c < cell_count; ++c) {
    // Tight bound: column 0 of layer 6 sits at exactly 50 - 48 = 2.
    EXPECT_GE(cell_x[c], 2);
    EXPECT_LE(cell_x[c] + 68, 800);
    EXPECT_GE(cell_y[c], 102);
    // The ground layer reaches lowest: its last row ends at 510 + 53 = 563.
    EXPECT_LE(cell_y[c] + 53, 600);
  }
}

}  // namespace
