// The play screen: games one after another, each a run of frames whose steps read in the order they run.
#include "app/desktop/passes.h"
#include "app/desktop/platform.h"
#include "app/game.h"
#include "app/screens.h"
#include "app/words/speech_lines.h"
#include "board/deal.h"
#include "board/layout_file.h"
#include "board/rules.h"
#include "play/play_screen.h"

namespace {

const GameState* current_game = nullptr;

enum class AfterFrame { next_frame, next_game, leave };

// --- Starting a game -----------------------------------------------------------------------------

void reset_game(GameState& game) {
  game.hover_cell = -1;
  game.selection = Selection{};
  game.first_frame = true;
  game.toolbar_button = no_button;
  game.tile_count = 0;
  game.free.free_count = 0;
  game.pairs = PairSearch{};
  game.hint_active = false;
  game.hint_to_tell = false;
  game.ring_cell = -1;
  game.shuffles = 0;
  game.shuffles_sought = 0;
  game.told_history = 0;
  game.told_selection = -1;
  game.told_shuffles = 0;
  game.told_blocked = false;
  game.told_deal = false;
}

// False when the play screen has to go back at once: Escape is down, or the user layout is unusable.
bool start_game(GameState& game) {
  if (escape_held()) return false;
  if (!load_layout_record(menu_choice)) return false;
  forget_escape();
  game.move_history.clear();
  // The press that started this game (or ended the last one) must not act in it. A later game
  // keeps the last frame's buttons, and polls nothing when they were already up.
  if (game.mouse_buttons != 0) wait_for_release(&game.mouse_x, &game.mouse_y, &game.mouse_buttons, &game.hover_cell);
  deal_faces();
  reset_game(game);
  return true;
}

// --- The steps of a frame ------------------------------------------------------------------------

void read_input(GameState& game) {
  poll_mouse(&game.mouse_x, &game.mouse_y, &game.mouse_buttons, &game.hover_cell);
  poll_keyboard();
  game.ring_moved = play_keys(game);
}

// Drawing all tiles is the costly part, so only while the primary button alone is held, in the
// first frame, while the pointer was on the toolbar, and when the keys' ring moves. Other frames show the
// last picture.
bool frame_is_redrawn(const GameState& game) {
  return game.mouse_buttons == 1 || game.first_frame || game.toolbar_button != no_button || game.ring_moved;
}

void redraw_board(GameState& game) {
  draw_backdrop();
  draw_tiles_and_classify(game);
}

void note_release(GameState& game) {
  game.hover_cell = -1;
  game.selection.release_seen = true;
  game.selection.press_handled = false;
}

void click_board(GameState& game) {
  if (click_on_board(game.selection, game.hover_cell, game.move_history) == ClickOutcome::removed)
    play_click(0.8f, 1.0f, 1.0f);
}

// Undo acts on where the pointer was a frame ago, and holds the frame until the press ends, so
// one press takes back exactly one pair.
void undo_if_pressed(GameState& game) {
  if (game.toolbar_button != undo_button || game.mouse_buttons != 1 || game.move_history.empty()) return;
  undo_last_pair(game.move_history);
  wait_for_release(&game.mouse_x, &game.mouse_y, &game.mouse_buttons, &game.hover_cell);
  drop_selection(game.selection);
}

void shuffle(GameState& game) {
  wait_for_release(&game.mouse_x, &game.mouse_y, &game.mouse_buttons, &game.hover_cell);
  play_click(0.5f, 1.0f, 1.8f);
  shuffle_faces();
  drop_selection(game.selection);
  ++game.shuffles;
}

// The hint lasts one redrawn frame past each frame the hint button is held; the shuffle waits
// for the release first, since the blocked board would take every held frame as another press.
void hint_or_shuffle(GameState& game) {
  if (game.hint_active) {
    rest(0.001);
    game.hint_active = false;
  }
  if (game.mouse_buttons != 1) return;
  if (game.toolbar_button == hint_button)
    game.hint_active = true;
  else if (game.toolbar_button == shuffle_button && game.pairs.pair_count == 0)
    shuffle(game);
}

void find_toolbar_button(GameState& game, bool redrawn) {
  game.toolbar_button = toolbar_button_at(game.mouse_x, game.mouse_y);
  if (redrawn) draw_hover_mark(game);
}

// New game and menu act on this frame's button: they go by the position of the press itself.
AfterFrame end_checks(const GameState& game) {
  if (game.tile_count == 0) {
    rest(1.5);
    return menu_choice == 1 ? AfterFrame::next_game : AfterFrame::leave;
  }
  if (game.toolbar_button == menu_button && game.mouse_buttons == 1) {
    // The editor reads 0 as "back to the main menu", not "back to editing".
    if (menu_choice == 2 || menu_choice == 3) menu_choice = 0;
    return AfterFrame::leave;
  }
  if (game.toolbar_button == new_game_button && game.mouse_buttons == 1 && game.move_history.empty())
    return AfterFrame::next_game;
  if (escape_leaves(Spoken::escape_play)) return AfterFrame::leave;
  return AfterFrame::next_frame;
}

AfterFrame play_frame(GameState& game, PlayTexts& lines) {
  read_input(game);
  const bool redrawn = frame_is_redrawn(game);
  if (redrawn) redraw_board(game);
  if (game.mouse_buttons == 0) note_release(game);
  if (game.mouse_buttons == 1) click_board(game);
  undo_if_pressed(game);
  search_pairs(game.free, game.mouse_buttons, game.pairs);
  game.shuffles_sought = game.shuffles;
  hint_or_shuffle(game);
  tell_changes(game);
  // The status and the toolbar live in frame_buffer; a frame that is not redrawn shows the old ones.
  if (redrawn) {
    draw_status(game, lines);
    draw_toolbar(game, lines);
    draw_play_focus(game);
  }
  find_toolbar_button(game, redrawn);
  present_frame(game, redrawn);
  // An idle pass may have slept through passes just like it, each of which would have drawn the hint
  // anew: draw what they would have drawn, so the generator stands where it would have.
  for (long pass = take_slept_passes(); pass > 0; --pass) search_pairs(game.free, game.mouse_buttons, game.pairs);
  const AfterFrame after = end_checks(game);
  game.first_frame = false;
  return after;
}

}  // namespace

const GameState* game_in_play() { return current_game; }

void play_game() {
  GameState game;
  // Published only once dealt, and withdrawn on every way out.
  struct Publish {
    ~Publish() { current_game = nullptr; }
  } withdraw;
  PlayTexts lines = format_play_texts();
  start_play_pictures();
  // The press that chose the menu entry counts as held, so the first game waits for its release.
  game.mouse_buttons = 1;
  while (start_game(game)) {
    current_game = &game;
    AfterFrame after;
    do after = play_frame(game, lines);
    while (after == AfterFrame::next_frame);
    if (after == AfterFrame::leave) return;
  }
}
