// Each key stands for a click: the editor's rules, pictures and saves stay those of the mouse.
#include "editor/editor_keys.h"

#include <allegro5/allegro.h>

#include <string>

#include "app/desktop/platform.h"
#include "app/drawing/focus_ring.h"
#include "app/keys.h"
#include "app/keys_page.h"
#include "app/words/heap_words.h"
#include "app/words/speech_lines.h"
#include "app/words/texts.h"
#include "board/atlas.h"
#include "board/toolbars.h"
#include "editor/editor_rules.h"

namespace {

// A cell is as large as a tile's face.
constexpr int cell_width = face_width, cell_height = face_height;
// The middles of the layer arrows.
constexpr int fewer_layers_x = 415, more_layers_x = 455, arrows_y = 50;

int moved(int cursor, int columns, int rows) {
  const int row = cursor / board_columns + rows, column = cursor % board_columns + columns;
  if (row < 0 || row >= board_rows || column < 0 || column >= board_columns) return cursor;
  return row * board_columns + column;
}

// A toolbar button's key clicks its middle.
void click_button(int k) { key_click(button_middle_x(editor_toolbar, k), button_middle_y(editor_toolbar), 1); }

// Enter places a tile where there is none and takes it off where there is, as the two buttons do. False
// where nothing can be placed, and the mouse's click there does nothing.
bool toggle(int cursor, int shown_layers) {
  const int cell = top_cell(shown_layers, cursor);
  const bool can = cell_occupied[cell] == 1 || is_candidate(shown_layers, cell);
  key_click(cell_x[cell] + cell_width / 2, cell_y[cell] + cell_height / 2, cell_occupied[cell] == 1 ? 2 : 1);
  return can;
}

std::string number(int value) { return std::to_string(value); }

// A tile on a layer put away lies on the cell: the tile there cannot be taken off. Empty when none does.
std::string why_it_stays(int cell) {
  if (cell_occupied[cell] != 1 || cell_occupied[cell + cells_per_layer] == 0) return {};
  return spoken(Spoken::carries_tile, number(layer_of(cell) + 2));
}

// Why an arrow of the layer control cannot act, as Page Up (more) or Page Down (fewer) asks it to; empty
// when it can.
std::string why_no_layer(bool more, int shown_layers) {
  if (!more) return can_show_fewer_layers(shown_layers) ? std::string() : spoken(Spoken::ground_layer);
  if (can_show_more_layers(shown_layers, count_tiles(shown_layers).top_layer)) return {};
  if (shown_layers >= editor_max_layers) return spoken(Spoken::top_layer, number(shown_layers));
  return spoken(Spoken::layer_empty, number(shown_layers));
}

// The cell under the cursor: row and column counted from 1, the layer, and what is there.
std::string cell_sentence(int cursor, int shown_layers) {
  const int cell = top_cell(shown_layers, cursor);
  const Spoken what = cell_occupied[cell] == 1           ? Spoken::tile_here
                      : is_candidate(shown_layers, cell) ? Spoken::empty_cell
                                                         : Spoken::cannot_place;
  return spoken(Spoken::cell, number(cursor / board_columns + 1), number(cursor % board_columns + 1),
                number(shown_layers), spoken(what));
}
void say_cell(int cursor, int shown_layers) { platform().say(cell_sentence(cursor, shown_layers)); }

// The editor named as on entering it, with its layer and the tiles the player sees.
std::string editor_name(int shown_layers) {
  return texts[2] + ", " + spoken(Spoken::layer, number(shown_layers), number(count_tiles(shown_layers).placed));
}

// The keys that ask: W the editor, its layer and the cursor's cell; L the top layer's tiles and the whole
// layout's. Nothing changes.
void answer(Asking asked, int cursor, int shown_layers) {
  switch (asked) {
    case Asking::repeat: say_again(); break;
    case Asking::where: platform().say(editor_name(shown_layers) + "; " + cell_sentence(cursor, shown_layers)); break;
    case Asking::left:
      platform().say(spoken(Spoken::layer_tiles, number(shown_layers), number(count_tiles(shown_layers).top_layer)) +
                     "; " + spoken(Spoken::layout_tiles, number(tiles_on_board())));
      break;
    case Asking::shape:
    case Asking::pictures:
    case Asking::none: break;
  }
}

// The layer and the tile count, told whenever either has changed since last told.
int told_layers = 0;
int told_tiles = 0;
void tell_changes(int shown_layers) {
  const int tiles = count_tiles(shown_layers).placed;
  if (tiles != told_tiles || shown_layers != told_layers)
    platform().say(spoken(Spoken::layer, number(shown_layers), number(tiles)));
  told_layers = shown_layers;
  told_tiles = tiles;
}

}  // namespace

void editor_keys(int& cursor, int shown_layers) {
  if (focus_shown()) tell_changes(shown_layers);
  const int was = cursor;
  // What the last press that did nothing gives as its reason.
  std::string refusal;
  for (const KeyStroke& press : take_key_presses()) {
    // Tab has nothing to step through here, and shows nothing.
    if (is_navigation_key(press) && press.key != ALLEGRO_KEY_TAB) show_focus();
    const int cell = top_cell(shown_layers, cursor);
    switch (press.key) {
      case ALLEGRO_KEY_LEFT: cursor = moved(cursor, -1, 0); break;
      case ALLEGRO_KEY_RIGHT: cursor = moved(cursor, 1, 0); break;
      case ALLEGRO_KEY_UP: cursor = moved(cursor, 0, -1); break;
      case ALLEGRO_KEY_DOWN: cursor = moved(cursor, 0, 1); break;
      case ALLEGRO_KEY_HOME: cursor = 0; break;
      case ALLEGRO_KEY_END: cursor = board_rows * board_columns - 1; break;
      case ALLEGRO_KEY_F1:
        if (opens_keys_page(press)) {
          show_keys_page();
          // Back from the page, the player hears where they are, as W would tell it.
          answer(Asking::where, cursor, shown_layers);
        }
        break;
      case ALLEGRO_KEY_PGUP:
        refusal = why_no_layer(true, shown_layers);
        key_click(more_layers_x, arrows_y, 1);
        break;
      case ALLEGRO_KEY_PGDN:
        refusal = why_no_layer(false, shown_layers);
        key_click(fewer_layers_x, arrows_y, 1);
        break;
      case ALLEGRO_KEY_DELETE:
      case ALLEGRO_KEY_BACKSPACE:
        if (cell_occupied[cell] == 1) {
          refusal = why_it_stays(cell);
          toggle(cursor, shown_layers);
        } else {
          refusal = spoken(Spoken::no_tile_here);
        }
        break;
      default:
        if (const Asking asked = asking_key(press); asked != Asking::none) {
          answer(asked, cursor, shown_layers);
        } else if (const int button = button_of_key(editor_toolbar, press.key); button != 0) {
          if (!press.repeat || button_row(editor_toolbar, button).repeats) click_button(button);
        } else if (is_activate_key(press)) {
          show_focus();
          refusal = toggle(cursor, shown_layers) ? why_it_stays(cell) : spoken(Spoken::cannot_place);
        }
        break;
    }
  }
  // A cell moved to says itself what can be placed there; a key that did nothing on the cell already told
  // says why.
  if (cursor != was)
    say_cell(cursor, shown_layers);
  else if (!refusal.empty()) {
    play_cue(Cue::refused);
    platform().say(refusal);
  }
}

void forget_told_editor() {
  told_layers = 1;
  told_tiles = 0;
}

void tell_editor_entered(int shown_layers, std::string_view after) {
  const int tiles = count_tiles(shown_layers).placed;
  std::string told = editor_name(shown_layers);
  if (!after.empty()) told.append(". ").append(after);
  platform().say(told);
  told_layers = shown_layers;
  told_tiles = tiles;
}

int editor_ring_cell(int cursor, int shown_layers) { return focus_shown() ? top_cell(shown_layers, cursor) : -1; }

void draw_editor_focus(int ring_cell) {
  if (ring_cell < 0) return;
  draw_focus_ring(static_cast<float>(cell_x[ring_cell]), static_cast<float>(cell_y[ring_cell]), cell_width,
                  cell_height);
  draw_key_letters(editor_toolbar);
}
