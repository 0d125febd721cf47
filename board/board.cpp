// The board arrays and the screen geometry of every cell.
#include "board/board.h"

#include "board/atlas.h"

// Keeps the board as parallel arrays, zero until filled, that share one cell_index; positions
// depend only on layer, row and column.
int8_t cell_occupied[cell_count];
int32_t cell_face[cell_count];
int32_t cell_x[cell_count];
int32_t cell_y[cell_count];

void compute_cell_positions() {
  for (int layer = 0; layer < board_layers; ++layer)
    for (int row = 0; row < board_rows; ++row)
      for (int column = 0; column < board_columns; ++column) {
        const int index = cell_index(layer, row, column);
        // Layer 6 shifts by 48, so its first cell lands at (2, 102), still inside the left edge.
        cell_x[index] = 50 + face_width * column - layer_offset * layer;
        cell_y[index] = 150 + face_height * row - layer_offset * layer;
      }
}
