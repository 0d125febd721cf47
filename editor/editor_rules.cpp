// The layout editor's rules: candidates, the click on a cell, the counts and the controls.
#include "editor/editor_rules.h"

#include <algorithm>
#include <iterator>

#include "board/atlas.h"
#include "board/toolbars.h"

namespace {

// The button state is compared for equality with these values, so any other value, such as 3,
// edits nothing.
constexpr int primary_button = 1;
constexpr int secondary_button = 2;

// The arrows of the layer control: closed boxes of 13 x 13 pixels.
struct ArrowZone {
  int left, right, top, bottom;
};
constexpr ArrowZone left_arrow{409, 421, 44, 56};
constexpr ArrowZone right_arrow{449, 461, 44, 56};

bool in_zone(const ArrowZone& zone, int x, int y) {
  return zone.left <= x && x <= zone.right && zone.top <= y && y <= zone.bottom;
}

// What each row of the toolbar's table (board/toolbars.h) stands for here, button 1 first.
constexpr Control toolbar_controls[] = {Control::none, Control::clear, Control::save, Control::try_out, Control::back};
// The extra entry is `none` at index 0. The check compares sizes alone, so a reordered table row
// needs its control moved by hand.
static_assert(std::size(toolbar_controls) == std::size(editor_toolbar_rows) + 1);

}  // namespace

bool is_candidate(int shown_layers, int cell) {
  if (shown_layers <= 1) return true;
  // The cell straight below sits one layer earlier in the array: with two layers shown, cell 120
  // asks about cell 12. A ground cell here would index before the array, so `cell` must lie on the
  // top shown layer.
  return cell_occupied[cell - cells_per_layer] == 1;
}

int hovered_candidate(int shown_layers, int mouse_x, int mouse_y) {
  for (int ground = 0; ground < cells_per_layer; ++ground) {
    // The first face that holds the pointer settles the answer: if nothing supports that cell the
    // result is -1, with no further search.
    const int t = top_cell(shown_layers, ground);
    if (cell_x[t] < mouse_x && mouse_x < cell_x[t] + face_width && cell_y[t] < mouse_y &&
        mouse_y < cell_y[t] + face_height)
      return is_candidate(shown_layers, t) ? t : -1;
  }
  return -1;
}

bool apply_edit(int hover_cell, int mouse_buttons) {
  if (hover_cell < 0) return false;
  if (mouse_buttons == primary_button && cell_occupied[hover_cell] == 0) {
    cell_occupied[hover_cell] = 1;
    return true;
  }
  // A tile carrying another, even one on a hidden layer, stays: the heap never floats.
  if (mouse_buttons == secondary_button && cell_occupied[hover_cell] == 1 &&
      cell_occupied[hover_cell + cells_per_layer] == 0) {
    cell_occupied[hover_cell] = 0;
    return true;
  }
  return false;
}

TileCounts count_tiles(int shown_layers) {
  TileCounts counts;
  const int top_layer = shown_layers - 1;
  // Layers lie one after another, so two shown layers are cells 0..215 and the top one starts at
  // 108. Tiles on hidden layers are not counted.
  for (int cell = 0; cell < shown_layers * cells_per_layer; ++cell) {
    if (cell_occupied[cell] != 1) continue;
    ++counts.placed;
    if (layer_of(cell) == top_layer) ++counts.top_layer;
  }
  return counts;
}

Control toolbar_control_at(int mouse_x, int mouse_y) {
  return toolbar_controls[button_at(editor_toolbar, mouse_x, mouse_y)];
}

bool can_show_fewer_layers(int shown_layers) { return shown_layers > 1; }

bool can_show_more_layers(int shown_layers, int top_layer_tiles) {
  return shown_layers < editor_max_layers && top_layer_tiles > 0;
}

Control layer_arrow_at(int mouse_x, int mouse_y, int shown_layers, int top_layer_tiles) {
  if (in_zone(left_arrow, mouse_x, mouse_y) && can_show_fewer_layers(shown_layers)) return Control::layer_down;
  if (in_zone(right_arrow, mouse_x, mouse_y) && can_show_more_layers(shown_layers, top_layer_tiles))
    return Control::layer_up;
  return Control::none;
}

Control hot_control_at(int mouse_x, int mouse_y, int shown_layers, int top_layer_tiles) {
  const Control button = toolbar_control_at(mouse_x, mouse_y);
  return button != Control::none ? button : layer_arrow_at(mouse_x, mouse_y, shown_layers, top_layer_tiles);
}

int toolbar_button_number(Control control) {
  // Starting at 1 skips `none`, which falls through to 0 as the layer arrows do.
  for (int k = 1; k <= button_count(editor_toolbar); ++k)
    if (toolbar_controls[k] == control) return k;
  return 0;
}

SaveDecision decide_save(int placed_tiles, bool odd_warning) {
  if (placed_tiles == 0) return SaveDecision::nothing;
  // Oddness is tested before the warning, so during one press 3 tiles are refused again on each
  // frame, while 4 with the warning up hold off.
  if (placed_tiles % 2 != 0) return SaveDecision::refuse_odd;
  return odd_warning ? SaveDecision::hold_off : SaveDecision::save;
}

TryDecision decide_try(int placed_tiles) {
  // Zero is even, so without this test an empty board would go to trial.
  if (placed_tiles == 0) return TryDecision::nothing;
  return placed_tiles % 2 != 0 ? TryDecision::refuse_odd : TryDecision::trial;
}

bool tile_line_shown(int mouse_buttons, bool odd_warning) { return mouse_buttons == 0 || !odd_warning; }

// The shown layer count is the caller's to reset: with two layers still shown, an emptied board
// has no candidate cell.
void clear_board() { std::fill(std::begin(cell_occupied), std::end(cell_occupied), 0); }
