// The layout editor: the player builds the user layout layer by layer, clears it, saves it, tries it.
#include <algorithm>
#include <iterator>
#include <optional>
#include <vector>

#include "app/desktop/passes.h"
#include "app/desktop/platform.h"
#include "app/game.h"
#include "app/keys.h"
#include "app/screens.h"
#include "app/words/speech_lines.h"
#include "app/words/texts.h"
#include "board/deal.h"
#include "board/layout_file.h"
#include "editor/editor_keys.h"
#include "editor/editor_rules.h"
#include "editor/editor_screen.h"

namespace {

constexpr int primary_alone = 1;

// One visit of the editor. Nothing of it outlives the call: the next visit starts from an empty board.
struct Editor {
  int shown_layers = 1;
  int mouse_x = 0;
  int mouse_y = 0;
  int mouse_buttons = 0;
  int hover_cell = -1;
  int placed_tiles = 0;
  int top_layer_tiles = 0;
  // Set while the odd-count message holds the tile line's place; only a frame with no button clears it.
  bool odd_warning = false;
  // Set once a save has failed and said so; the save repeats while the button is held, the line does not.
  bool save_failure_told = false;
  // The control whose press has been told out loud, by speech; a frame without the primary button on it
  // ends the press.
  Control press_told = Control::none;
  // The board as the last save in this visit wrote it: a trial of the same board leaves it saved.
  std::optional<std::vector<int8_t>> saved_board;
  Control hot_control = Control::none;
  EditorPicture picture;
  // The keys' cursor: a ground cell, in the middle of the board to begin with.
  int cursor = 3 * board_columns + board_columns / 2;
};

enum class Next { go_on, leave };

// Arrows wait for the release so that a held click moves the layer count by one, not one per frame.
void wait_until_released(Editor& e) { wait_for_release(&e.mouse_x, &e.mouse_y, &e.mouse_buttons, &e.hover_cell); }

Editor enter_editor() {
  Editor e;
  clear_board();
  forget_told_editor();
  forget_escape();
  tell_editor_entered(e.shown_layers);
  // The click that chose the menu entry may still be down; it must not place a tile.
  wait_until_released(e);
  return e;
}

// --- The frame, step by step ---------------------------------------------------------------------

// 1. The mouse as the poll before saw it, and the keyboard for the Escape test at the end and the keys'
// clicks, which the next poll hands out.
void poll_input(Editor& e) {
  poll_mouse(&e.mouse_x, &e.mouse_y, &e.mouse_buttons, &e.hover_cell);
  poll_keyboard();
  editor_keys(e.cursor, e.shown_layers);
}

// 2. The cell under the pointer takes the click before the board is drawn, so a tile shows in the
// frame that placed it; the counts are of the board as drawn.
void edit_and_count(Editor& e) {
  e.hover_cell = hovered_candidate(e.shown_layers, e.mouse_x, e.mouse_y);
  apply_edit(e.hover_cell, e.mouse_buttons);
  const TileCounts counts = count_tiles(e.shown_layers);
  e.placed_tiles = counts.placed;
  e.top_layer_tiles = counts.top_layer;
}

// 3 and 4. The toolbar button under the pointer, else an arrow there that can act.
void find_hot_control(Editor& e) {
  e.hot_control = toolbar_control_at(e.mouse_x, e.mouse_y);
  const Control arrow = layer_arrow_at(e.mouse_x, e.mouse_y, e.shown_layers, e.top_layer_tiles);
  if (arrow != Control::none) e.hot_control = arrow;
}

// Steps 2 to 4 drawn: the board, the toolbar with the hot button's mark, the layer control.
void draw_board_and_controls(const Editor& e) {
  draw_editor_backdrop();
  draw_editor_board(e.shown_layers);
  draw_editor_toolbar();
  draw_hot_button_mark(e.hot_control, e.placed_tiles);
  draw_layer_control(e.hot_control);
  draw_editor_focus(editor_ring_cell(e.cursor, e.shown_layers));
}

// With no button down nothing acts and the tile line stands, so the picture is the view's alone:
// while the view stays the same, frame_buffer already holds it and the frame draws nothing.
bool picture_still_holds(Editor& e) {
  EditorView view = editor_view(e.shown_layers, e.hot_control, e.placed_tiles);
  view.ring_cell = editor_ring_cell(e.cursor, e.shown_layers);
  return keep_editor_picture(e.picture, view, e.mouse_buttons == 0);
}

// What a press of the hot control did, said once while it is held; a refusal sounds so first.
void tell_press(Editor& e, Spoken sentence, bool refused = true) {
  if (e.press_told == e.hot_control) return;
  if (refused) play_cue(Cue::refused);
  platform().say(spoken(sentence));
  e.press_told = e.hot_control;
}

void save_layout(Editor& e) {
  switch (decide_save(e.placed_tiles, e.odd_warning)) {
    case SaveDecision::save: {
      // Draws its own confirmation into frame_buffer, the target now; a failed save shows none.
      const bool saved = save_user_layout(e.save_failure_told ? OnFailure::keep_quiet : OnFailure::tell);
      if (!saved) e.save_failure_told = true;
      if (saved) e.saved_board.emplace(std::begin(cell_occupied), std::end(cell_occupied));
      tell_press(e, saved ? Spoken::saved : Spoken::not_saved_failed, !saved);
      break;
    }
    case SaveDecision::refuse_odd:
      draw_odd_count_message();
      e.odd_warning = true;
      tell_press(e, Spoken::not_saved_odd);
      break;
    case SaveDecision::nothing: tell_press(e, Spoken::nothing_to_save); break;
    case SaveDecision::hold_off: break;
  }
}

bool board_saved(const Editor& e) {
  return e.saved_board && std::equal(std::begin(cell_occupied), std::end(cell_occupied), e.saved_board->begin());
}

// The play screen plays the board as it stands, hidden layers too, and leaves it half played: the
// heap survives a trial only if it was saved.
Next try_layout(Editor& e) {
  switch (decide_try(e.placed_tiles)) {
    case TryDecision::nothing: tell_press(e, Spoken::nothing_to_try); return Next::go_on;
    case TryDecision::refuse_odd:
      draw_odd_count_message();
      e.odd_warning = true;
      tell_press(e, Spoken::not_tried_odd);
      return Next::go_on;
    case TryDecision::trial: break;
  }
  // Told on the screen the player comes back to, the editor or the menu.
  const std::string fate = spoken(board_saved(e) ? Spoken::trial_saved : Spoken::trial_lost, texts[3]);
  deal_faces();
  play_game();
  clear_board();
  if (e.mouse_buttons != 0) wait_until_released(e);
  // The trial's menu button means the player wants the menu, not the editor.
  if (menu_choice == 0) {
    menu_return_note = fate;
    return Next::leave;
  }
  e.placed_tiles = 0;
  e.top_layer_tiles = 0;
  e.shown_layers = 1;
  tell_editor_entered(e.shown_layers, fate);
  // The play screen's last picture is still in frame_buffer: put the editor's own back in this very frame.
  draw_board_and_controls(e);
  return Next::go_on;
}

// 5. What the primary button does on the hot control; the back button acts at the end of the frame.
Next act_on_hot_control(Editor& e) {
  // A frame without the primary button on the save button ends a press of it.
  if (e.mouse_buttons != primary_alone || e.hot_control != Control::save) e.save_failure_told = false;
  if (e.mouse_buttons != primary_alone || e.hot_control != e.press_told) e.press_told = Control::none;
  if (e.mouse_buttons != primary_alone) return Next::go_on;
  switch (e.hot_control) {
    case Control::layer_up:
      ++e.shown_layers;
      wait_until_released(e);
      break;
    case Control::layer_down:
      // The tiles of the layer put away stay on the board: hidden, but saved, tried and in the way.
      --e.shown_layers;
      wait_until_released(e);
      break;
    case Control::clear:
      clear_board();
      e.shown_layers = 1;
      break;
    case Control::save: save_layout(e); break;
    case Control::try_out: return try_layout(e);
    case Control::back:
    case Control::none: break;
  }
  return Next::go_on;
}

// 6. The counters; the tile line gives way to the odd-count message until the button is let go.
void counter_lines(Editor& e, bool drawn) {
  const bool tile_line = tile_line_shown(e.mouse_buttons, e.odd_warning);
  if (drawn) draw_counters(e.shown_layers, e.placed_tiles, tile_line);
  if (tile_line) e.odd_warning = false;
}

// 7. Show the frame; a control under the pointer slows the editor down a little more.
Next present_and_rest(const Editor& e) {
  present_editor_frame(e.picture.name);
  rest(0.01);
  if (e.hot_control == Control::none) return Next::go_on;
  rest(0.01);
  return e.hot_control == Control::back && e.mouse_buttons == primary_alone ? Next::leave : Next::go_on;
}

Next run_frame(Editor& e) {
  poll_input(e);
  edit_and_count(e);
  find_hot_control(e);
  const bool drawn = !picture_still_holds(e);
  if (drawn) draw_board_and_controls(e);
  if (act_on_hot_control(e) == Next::leave) return Next::leave;
  counter_lines(e, drawn);
  if (present_and_rest(e) == Next::leave) return Next::leave;
  // 8. Escape held in this frame's snapshot, or in the last one a trial took, ends the editor.
  return escape_leaves(Spoken::escape_editor) ? Next::leave : Next::go_on;
}

}  // namespace

void layout_editor() {
  Editor editor = enter_editor();
  while (run_frame(editor) == Next::go_on) {
  }
}
