// The one board of the game: 7 layers of 9 rows by 12 columns, and where each cell is drawn.
#pragma once

#include <cstdint>

inline constexpr int board_layers = 7;
inline constexpr int board_rows = 9;
inline constexpr int board_columns = 12;
inline constexpr int cells_per_layer = board_rows * board_columns;  // 108
inline constexpr int cell_count = board_layers * cells_per_layer;   // 756

// 1 where a tile lies, 0 where the cell is empty.
extern int8_t cell_occupied[cell_count];
// Face kind 1..28 of the tile on a cell; kept when the tile is taken off so undo can put it back.
extern int32_t cell_face[cell_count];
// Screen position of the top-left corner of the tile on a cell, fixed after start-up.
extern int32_t cell_x[cell_count];
extern int32_t cell_y[cell_count];

constexpr int cell_index(int layer, int row, int column) {
  return layer * cells_per_layer + row * board_columns + column;
}
constexpr int layer_of(int cell) { return cell / cells_per_layer; }
constexpr int row_of(int cell) { return cell / board_columns % board_rows; }
constexpr int column_of(int cell) { return cell % board_columns; }

// Fills cell_x and cell_y: columns 60 px apart, rows 45, each layer 8 px up and left.
void compute_cell_positions();
