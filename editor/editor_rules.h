// The layout editor's rules: where a tile may go, what a click does, what the controls answer.
// No drawing and no input here, so a test can build a board in three lines and ask.
#pragma once

#include "board/board.h"

// The editor shows and edits layers 0..5; layer 6 of the board stays empty, so the cell above any
// edited cell always exists.
inline constexpr int editor_max_layers = 6;

// The things the pointer can be on, one per frame.
enum class Control { none, clear, save, try_out, back, layer_down, layer_up };

// The top shown layer's cell at the row and column of ground cell `ground` (0..107).
constexpr int top_cell(int shown_layers, int ground) { return (shown_layers - 1) * cells_per_layer + ground; }

// Whether a cell of the top shown layer may take a tile: any ground cell while one layer is shown,
// above that only a cell standing on a tile.
bool is_candidate(int shown_layers, int cell);

// The candidate whose face holds the pointer, or -1. The box is open on all four sides, so the seam
// between two cells belongs to neither.
int hovered_candidate(int shown_layers, int mouse_x, int mouse_y);

// A click on the hovered candidate: the primary button alone places a tile, the secondary alone takes
// it off unless a tile (shown or hidden) lies on it. Returns whether the board changed.
bool apply_edit(int hover_cell, int mouse_buttons);

struct TileCounts {
  int placed = 0;     // on the shown layers: the number the player sees
  int top_layer = 0;  // on the top shown layer: whether there is anything to build on
};
TileCounts count_tiles(int shown_layers);

// The toolbar button (clear, save, try, back) under the pointer, or none.
Control toolbar_control_at(int mouse_x, int mouse_y);
// Whether an arrow can act: a layer to take away, or a layer to add with something to stand on.
bool can_show_fewer_layers(int shown_layers);
bool can_show_more_layers(int shown_layers, int top_layer_tiles);
// The layer arrow under the pointer, or none; an arrow that cannot act is never under it.
Control layer_arrow_at(int mouse_x, int mouse_y, int shown_layers, int top_layer_tiles);
// The control under the pointer: a toolbar button, else an arrow that can act.
Control hot_control_at(int mouse_x, int mouse_y, int shown_layers, int top_layer_tiles);
// Toolbar button number 1..4 of a toolbar control, 0 for anything else.
int toolbar_button_number(Control control);

// What the save button does with the primary button down on it.
enum class SaveDecision {
  nothing,     // no tile placed: an empty layout would only wipe out the one saved before
  save,        // even count: write the layout
  refuse_odd,  // odd count: the odd-count message instead
  hold_off,    // even now, but the message is still up from this press: wait for a release first
};
SaveDecision decide_save(int placed_tiles, bool odd_warning);

// What the try button does with the primary button down on it.
enum class TryDecision { nothing, refuse_odd, trial };
TryDecision decide_try(int placed_tiles);

// The tile counter line stands unless the odd-count message holds its place during a press.
bool tile_line_shown(int mouse_buttons, bool odd_warning);

// Empties every cell of the board, hidden layers included.
void clear_board();
