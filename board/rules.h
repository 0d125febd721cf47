// The rules of play over the board arrays: free tiles, the cell pass, the click, pairs, hint, shuffle, undo.
#pragma once

#include <deque>

#include "board/board.h"

// --- Freedom -------------------------------------------------------------------------------------

// A tile is free when one side of its row is open and nothing lies directly on it. Columns 0 and 11
// count as open ends: c - 1 and c + 1 there belong to other rows. Only c + 108 can cover a tile.
inline bool tile_is_free(int cell) {
  const int column = column_of(cell);
  const bool open_side =
      column == 0 || column == board_columns - 1 || cell_occupied[cell - 1] == 0 || cell_occupied[cell + 1] == 0;
  const bool covered = layer_of(cell) < board_layers - 1 && cell_occupied[cell + cells_per_layer] != 0;
  return open_side && !covered;
}

// Whether the pointer is on the top of the tile at `cell`: left and top edges out, right and bottom in.
inline bool pointer_on_tile(int cell, int mouse_x, int mouse_y) {
  return cell_x[cell] < mouse_x && mouse_x <= cell_x[cell] + 59 && cell_y[cell] < mouse_y &&
         mouse_y <= cell_y[cell] + 44;
}

// --- The cell pass -------------------------------------------------------------------------------

// The free tiles the last cell pass found, in ascending cell index. Tiles over empty cells can make
// far more than 108 tiles free, so there is room for every cell.
struct FreeList {
  int free_count = 0;
  int free_faces[cell_count];
  int free_cells[cell_count];
};

struct CellPass {
  int tile_count = 0;
  // The free tile under the pointer, -1 none; where two overlap, the later (higher) cell wins.
  int hover_cell = -1;
};

// One walk over the board in ascending cell index: every tile is handed to draw_tile(cell) (the play
// screen draws it there, the tests pass nothing), counted, and listed when free. Drawing and
// classifying share the walk so a redrawn frame touches each cell once.
template <typename DrawTile>
CellPass run_cell_pass(int mouse_x, int mouse_y, FreeList& free, DrawTile&& draw_tile) {
  CellPass pass;
  free.free_count = 0;
  for (int cell = 0; cell < cell_count; ++cell) {
    if (cell_occupied[cell] <= 0) continue;
    ++pass.tile_count;
    draw_tile(cell);
    if (!tile_is_free(cell)) continue;
    if (pointer_on_tile(cell, mouse_x, mouse_y)) pass.hover_cell = cell;
    free.free_faces[free.free_count] = cell_face[cell];
    free.free_cells[free.free_count] = cell;
    ++free.free_count;
  }
  return pass;
}

inline CellPass run_cell_pass(int mouse_x, int mouse_y, FreeList& free) {
  return run_cell_pass(mouse_x, mouse_y, free, [](int) {});
}

// --- The click on the board ----------------------------------------------------------------------

struct Selection {
  int selected_cell = -1;
  int selected_face = 0;
  // The current press of the primary button has acted already; a frame without buttons clears it.
  bool press_handled = false;
  // This game has seen a frame with no button held; never cleared within the game.
  bool release_seen = false;
};

enum class ClickOutcome { nothing, selected, dropped, removed };

// The primary button alone is held with the free tile `hover_cell` (-1 none) under the pointer.
// A removal pushes the completing cell, then the first-selected one, and empties both cells; the
// caller plays the sound.
ClickOutcome click_on_board(Selection& selection, int hover_cell, std::deque<int>& move_history);

// Undo and the shuffle end with this: no tile selected, and the press that caused them used up.
void drop_selection(Selection& selection);

// --- Pairs and the hint --------------------------------------------------------------------------

// The open pairs of one frame. They are never stored: a face shown by k free tiles gives k(k - 1)/2
// of them, up to 285 390 on a full board, and the game needs only their number and the hinted one.
struct PairSearch {
  int pair_count = 0;
  // Index of the hinted pair in the order i < j over free-list positions; kept from frame to frame.
  int hint_index = 0;
  // Free-list positions of the pair at hint_index, or -1 when this frame's search has no such pair.
  int hint_first = 0;
  int hint_second = 0;
};

// Counts the pairs of free tiles with equal faces. While no button is held the hint moves: one rand()
// per pair found, hint_index = the last draw mod the count (the draws of the pair-by-pair re-pick).
void search_pairs(const FreeList& free, int mouse_buttons, PairSearch& search);

// The pair at `index` of the enumeration "for i < j, free_faces[i] == free_faces[j]", in that order.
// False when there are not that many pairs.
bool pair_at(const FreeList& free, int index, int* first, int* second);

// --- Shuffle and undo ----------------------------------------------------------------------------

// Deals the faces of every tile on the board anew: 2n random swaps, each drawing its first index
// before its second (4n draws). With no tile it draws nothing.
void shuffle_faces();

// Puts the most recently removed pair back with the faces it had. False (and nothing changes)
// when the history holds no whole pair.
bool undo_last_pair(std::deque<int>& move_history);
