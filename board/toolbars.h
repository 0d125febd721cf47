// The two toolbars, one table each: every button's place, when it can act, its caption, its key and
// its picture. The screens draw and hit-test their toolbar from it, the keys press its buttons, and the
// text table's rooms, the tests and the random player find the buttons here.
#pragma once

#include <cstddef>
#include <span>

#include "board/atlas.h"

// When a button can act. The play screen judges it from the open pairs and its move history, the
// editor from the tiles placed.
enum class ButtonRule : unsigned char {
  always,
  untouched_board,  // no pair taken yet in this game
  pair_open,
  no_pair_open,
  pair_taken,   // there is a pair to take back
  pair_placed,  // the editor's board holds two tiles or more
};

struct ButtonState {
  int pair_count = 0;
  bool history_empty = true;
  int placed_tiles = 0;
};

constexpr bool button_can_act(ButtonRule rule, const ButtonState& state) {
  switch (rule) {
    case ButtonRule::always: return true;
    case ButtonRule::untouched_board: return state.history_empty;
    case ButtonRule::pair_open: return state.pair_count > 0;
    case ButtonRule::no_pair_open: return state.pair_count == 0;
    case ButtonRule::pair_taken: return !state.history_empty;
    case ButtonRule::pair_placed: return state.placed_tiles > 1;
  }
  return false;
}

struct ToolbarRow {
  ButtonRule enabled;
  int caption;     // texts[caption] drawn on the button; -1 where its picture says what it does
  char key;        // the letter key that presses it
  bool repeats;    // a key held down presses it again at the desktop's repeat
  Region picture;  // drawn at the button's place under its caption; empty where the strip holds it
};

struct Toolbar {
  int x, y;           // the top-left corner of button 1
  int pitch;          // from one button to the next
  int width, height;  // the hit box (left, left + width] x (top, top + height]: left and top edges out
  int caption_y;      // the top of a caption at size 22
  Region strip;       // drawn once at (x, y) under the buttons; empty for none
  std::span<const ToolbarRow> buttons;
};

// Button k (1..n) of a toolbar: its left edge, the middle where a key's click points, and its row.
constexpr int button_left(const Toolbar& bar, int k) { return bar.x + bar.pitch * (k - 1); }
constexpr int button_middle_x(const Toolbar& bar, int k) { return button_left(bar, k) + bar.pitch / 2; }
constexpr int button_middle_y(const Toolbar& bar) { return bar.y + bar.height / 2; }
constexpr const ToolbarRow& button_row(const Toolbar& bar, int k) { return bar.buttons[static_cast<size_t>(k - 1)]; }
constexpr int button_count(const Toolbar& bar) { return static_cast<int>(bar.buttons.size()); }

// The button (1..n) under a point, 0 for none.
constexpr int button_at(const Toolbar& bar, int x, int y) {
  if (y <= bar.y || y > bar.y + bar.height) return 0;
  for (int k = 1; k <= button_count(bar); ++k)
    if (button_left(bar, k) < x && x <= button_left(bar, k) + bar.width) return k;
  return 0;
}

inline constexpr Region no_picture{0, 0, 0, 0};

// The play screen: new game, hint, shuffle, undo, menu, drawn as one strip at (225, 8).
inline constexpr ToolbarRow play_toolbar_rows[] = {
    {ButtonRule::untouched_board, 20, 'N', false, no_picture}, {ButtonRule::pair_open, -1, 'H', false, no_picture},
    {ButtonRule::no_pair_open, -1, 'S', false, no_picture},    {ButtonRule::pair_taken, -1, 'U', true, no_picture},
    {ButtonRule::always, 24, 'M', false, no_picture},
};
inline constexpr Toolbar play_toolbar{225, 8, 70, 69, 29, 11, play_toolbar_strip, play_toolbar_rows};

// The editor: clear, save, try, back, four blank buttons from (260, 5) with their captions.
inline constexpr ToolbarRow editor_toolbar_rows[] = {
    {ButtonRule::always, 21, 'C', false, blank_button},
    {ButtonRule::pair_placed, 22, 'S', false, blank_button},
    {ButtonRule::pair_placed, 23, 'T', false, blank_button},
    {ButtonRule::always, 24, 'M', false, blank_button},
};
inline constexpr Toolbar editor_toolbar{260, 5, 70, 69, 30, 8, no_picture, editor_toolbar_rows};
