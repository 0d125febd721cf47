// The heap's shape in words.
#include "app/words/heap_words.h"

#include <algorithm>

#include "app/words/speech_lines.h"
#include "board/board.h"

// Reads the board's flat cell_occupied array, where a value above 0 is a tile, to count the tiles
// or put their layers and extent into words. Nothing is kept between calls.
int tiles_on_board() {
  return static_cast<int>(
      std::count_if(std::begin(cell_occupied), std::end(cell_occupied), [](int8_t t) { return t > 0; }));
}

std::string heap_shape() {
  int on_layer[board_layers] = {};
  // Each bound starts outside the board on the far side, so the first tile replaces all four;
  // bottom still at -1 means no tile was found.
  int top = board_rows, bottom = -1, left = board_columns, right = -1;
  for (int cell = 0; cell < cell_count; ++cell) {
    if (cell_occupied[cell] <= 0) continue;
    ++on_layer[layer_of(cell)];
    top = std::min(top, row_of(cell));
    bottom = std::max(bottom, row_of(cell));
    left = std::min(left, column_of(cell));
    right = std::max(right, column_of(cell));
  }
  if (bottom < 0) return spoken(Spoken::tiles_left, "0");
  std::string told;
  for (int layer = 0; layer < board_layers; ++layer)
    if (on_layer[layer] > 0)
      told += (told.empty() ? "" : ", ") +
              spoken(Spoken::layer_tiles, std::to_string(layer + 1), std::to_string(on_layer[layer]));
  // Indices count from 0 but are spoken from 1.
  return told + "; " +
         spoken(Spoken::heap_span, std::to_string(top + 1), std::to_string(bottom + 1), std::to_string(left + 1),
                std::to_string(right + 1));
}
