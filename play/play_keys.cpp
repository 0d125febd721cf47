// The play screen by keys: a focus that walks over the tiles as they lie on screen, and the toolbar's
// letters. Every act is the click the mouse would make, so the rules, sounds and draws stay the mouse's.
#include <allegro5/allegro.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/desktop/platform.h"
#include "app/drawing/focus_ring.h"
#include "app/keys.h"
#include "app/keys_page.h"
#include "app/words/heap_words.h"
#include "app/words/speech_lines.h"
#include "board/atlas.h"
#include "board/deal.h"
#include "board/rules.h"
#include "board/toolbars.h"
#include "play/play_screen.h"

namespace {

// A tile's face, the part of it the pointer and the ring go by.
constexpr int tile_width = face_width, tile_height = face_height;
int centre_x(int cell) { return cell_x[cell] + tile_width / 2; }
int centre_y(int cell) { return cell_y[cell] + tile_height / 2; }

bool on_top(int cell) {
  return cell_occupied[cell] > 0 && (layer_of(cell) == board_layers - 1 || cell_occupied[cell + cells_per_layer] == 0);
}

// Free tiles in the order a reader meets them: row by row, left to right, lower layers first.
std::vector<int> free_tiles_in_reading_order() {
  std::vector<int> tiles;
  for (int cell = 0; cell < cell_count; ++cell)
    if (cell_occupied[cell] > 0 && tile_is_free(cell)) tiles.push_back(cell);
  std::sort(tiles.begin(), tiles.end(), [](int a, int b) {
    const int ground_a = a % cells_per_layer, ground_b = b % cells_per_layer;
    return ground_a != ground_b ? ground_a < ground_b : a < b;
  });
  return tiles;
}

int first_tile() {
  const std::vector<int> tiles = free_tiles_in_reading_order();
  if (!tiles.empty()) return tiles.front();
  for (int cell = 0; cell < cell_count; ++cell)
    if (on_top(cell)) return cell;
  return -1;
}

int last_tile() {
  const std::vector<int> tiles = free_tiles_in_reading_order();
  if (!tiles.empty()) return tiles.back();
  for (int cell = cell_count - 1; cell >= 0; --cell)
    if (on_top(cell)) return cell;
  return -1;
}

// The nearest tile on top of the heap whose centre lies in the direction (dx, dy) from the focus:
// at least half a tile that way, and a step sideways costs three times a step ahead.
int nearest_on_top(int from, int dx, int dy) {
  int best = -1;
  long best_cost = 0;
  for (int cell = 0; cell < cell_count; ++cell) {
    if (cell == from || !on_top(cell)) continue;
    const int ax = centre_x(cell) - centre_x(from), ay = centre_y(cell) - centre_y(from);
    const int ahead = ax * dx + ay * dy;
    const int aside = std::abs(dx != 0 ? ay : ax);
    if (ahead < (dx != 0 ? tile_width : tile_height) / 2) continue;
    const long cost = ahead + 3L * aside;
    if (best < 0 || cost < best_cost) {
      best = cell;
      best_cost = cost;
    }
  }
  return best < 0 ? from : best;
}

// The tile directly above or below, else the one of that layer nearest on screen, covered or not.
int nearest_in_layer(int from, int layer) {
  if (layer < 0 || layer >= board_layers) return from;
  if (const int straight = layer * cells_per_layer + from % cells_per_layer; cell_occupied[straight] > 0)
    return straight;
  int best = -1;
  long best_distance = 0;
  for (int ground = 0; ground < cells_per_layer; ++ground) {
    const int cell = layer * cells_per_layer + ground;
    if (cell_occupied[cell] <= 0) continue;
    const long ax = centre_x(cell) - centre_x(from), ay = centre_y(cell) - centre_y(from);
    const long distance = ax * ax + ay * ay;
    if (best < 0 || distance < best_distance) {
      best = cell;
      best_distance = distance;
    }
  }
  return best < 0 ? from : best;
}

int step_through_free(int from, bool back) {
  const std::vector<int> tiles = free_tiles_in_reading_order();
  if (tiles.empty()) return from;
  const auto at = std::find(tiles.begin(), tiles.end(), from);
  if (at == tiles.end()) return tiles.front();
  const long index = at - tiles.begin();
  const long count = static_cast<long>(tiles.size());
  return tiles[static_cast<size_t>((index + (back ? count - 1 : 1)) % count)];
}

// The next free tile in reading order with the picture of the tile at `from` (back: the one before); `from`
// when there is no other.
int next_of_picture(int from, bool back) {
  const std::vector<int> tiles = free_tiles_in_reading_order();
  const long count = static_cast<long>(tiles.size());
  const long at = std::find(tiles.begin(), tiles.end(), from) - tiles.begin();
  // From a tile that is not free, forward starts at the first free tile and back at the last.
  const long start = at < count ? at : back ? count : -1;
  for (long step = 1; step <= count; ++step) {
    const long index = ((start + (back ? -step : step)) % count + count) % count;
    const int cell = tiles[static_cast<size_t>(index)];
    if (cell != from && cell_face[cell] == cell_face[from]) return cell;
  }
  return from;
}

int moved_focus(int from, const KeyStroke& press) {
  switch (press.key) {
    case ALLEGRO_KEY_LEFT: return nearest_on_top(from, -1, 0);
    case ALLEGRO_KEY_RIGHT: return nearest_on_top(from, 1, 0);
    case ALLEGRO_KEY_UP: return nearest_on_top(from, 0, -1);
    case ALLEGRO_KEY_DOWN: return nearest_on_top(from, 0, 1);
    case ALLEGRO_KEY_PGUP: return nearest_in_layer(from, layer_of(from) + 1);
    case ALLEGRO_KEY_PGDN: return nearest_in_layer(from, layer_of(from) - 1);
    case ALLEGRO_KEY_TAB: return step_through_free(from, (press.modifiers & ALLEGRO_KEYMOD_SHIFT) != 0);
    case ALLEGRO_KEY_HOME: return first_tile();
    case ALLEGRO_KEY_END: return last_tile();
    default: return from;
  }
}

// A point on the tile that the mouse would take for it: the later free tiles win where tiles overlap (a
// tile set between two others lies across their middles), so the middle is not always the tile's.
struct Point {
  int x, y;
};
Point click_point(int cell) {
  const auto taken_by_later = [cell](int x, int y) {
    for (int later = cell + 1; later < cell_count; ++later)
      if (cell_occupied[later] > 0 && tile_is_free(later) && pointer_on_tile(later, x, y)) return true;
    return false;
  };
  for (int ring = 0; ring < tile_width / 2; ring += 4)
    for (const int dy : {0, -ring, ring})
      for (const int dx : {0, -ring, ring}) {
        const int x = centre_x(cell) + dx, y = centre_y(cell) + std::clamp(dy, -20, 20);
        if (pointer_on_tile(cell, x, y) && !taken_by_later(x, y)) return {x, y};
      }
  return {centre_x(cell), centre_y(cell)};
}

// The pointer stands on a toolbar button's middle.
void press_button(int button, int key) {
  const int x = button_middle_x(play_toolbar, button), y = button_middle_y(play_toolbar);
  // The hint lasts while its key is held, as it does while the button is.
  if (button == hint_button)
    key_hold(x, y, key);
  else
    key_hover_click(x, y, 1);
}

bool control_held(const KeyStroke& press) { return (press.modifiers & ALLEGRO_KEYMOD_CTRL) != 0; }

// The button of a key in the toolbar's table; Ctrl+Z takes a pair back as U does, and Ctrl+N deals no
// new game.
int toolbar_key(const KeyStroke& press) {
  const bool undo_alias = press.key == ALLEGRO_KEY_Z && control_held(press);
  const int button = undo_alias ? undo_button : button_of_key(play_toolbar, press.key);
  if (button == new_game_button && control_held(press)) return no_button;
  if (press.repeat && button != no_button && !button_row(play_toolbar, button).repeats) return no_button;
  return button;
}

int tiles_left() { return tiles_on_board(); }

int tiles_of_face(int face) {
  int count = 0;
  for (int cell = 0; cell < cell_count; ++cell) count += cell_occupied[cell] > 0 && cell_face[cell] == face;
  return count;
}

std::string number(int value) { return std::to_string(value); }

// The pairs that could be taken one after another from the free tiles as they lie: each picture's free
// tiles, two by two. The search counts every two tiles of a picture, three of a kind making three.
int pairs_to_take(const FreeList& free) {
  int of_face[face_kinds + 1] = {};
  for (int k = 0; k < free.free_count; ++k)
    if (const int face = free.free_faces[k]; face >= 1 && face <= face_kinds) ++of_face[face];
  int pairs = 0;
  for (const int n : of_face) pairs += n / 2;
  return pairs;
}

// Why a tile cannot be taken: what lies on it, or that both its sides are taken; empty for a free tile.
std::string why_not_free(int cell) {
  if (tile_is_free(cell)) return {};
  const int above = cell + cells_per_layer;
  if (layer_of(cell) < board_layers - 1 && cell_occupied[above] != 0)
    return spoken(Spoken::covered, face_name(cell_face[above]));
  return spoken(Spoken::both_sides);
}

std::string place_of(int cell) { return spoken(Spoken::place, number(row_of(cell) + 1), number(column_of(cell) + 1)); }

// The focused tile in full: its face, its layer counted from 1, whether it is free and if not why, how many
// of its face are left, its row and column, and whether it is the one selected.
std::string tile_sentence(const GameState& game, int cell) {
  const std::string why = why_not_free(cell);
  const std::string state = why.empty() ? spoken(Spoken::free) : spoken(Spoken::not_free) + ", " + why;
  std::string told = spoken(Spoken::tile, face_name(cell_face[cell]), number(layer_of(cell) + 1), state,
                            number(tiles_of_face(cell_face[cell]))) +
                     ", " + place_of(cell);
  if (cell == game.selection.selected_cell) told += ", " + spoken(Spoken::is_selected);
  return told;
}

void say_tile(const GameState& game, int cell) {
  if (cell >= 0) platform().say(tile_sentence(game, cell));
}

// A tile taken away, or a new game: the focus goes to the tile below it, else to the first tile.
void keep_focus_on_a_tile(GameState& game) {
  if (game.focus_cell < 0 || cell_occupied[game.focus_cell] > 0) return;
  const int was = game.focus_cell;
  game.focus_cell = -1;
  for (int layer = layer_of(was); layer >= 0 && game.focus_cell < 0; --layer) {
    const int below = layer * cells_per_layer + was % cells_per_layer;
    if (cell_occupied[below] > 0) game.focus_cell = below;
  }
  if (game.focus_cell < 0) game.focus_cell = first_tile();
}

// A key that can do nothing sounds so, then says why.
void refuse(const std::string& why) {
  play_cue(Cue::refused);
  platform().say(why);
}

// A toolbar key whose button cannot act says why.
void say_refusal(const GameState& game, int button) {
  if (toolbar_button_enabled(button, game.pairs.pair_count, game.move_history.empty())) return;
  play_cue(Cue::refused);
  if (button == shuffle_button) platform().say(spoken(Spoken::no_shuffle));
  if (button == undo_button) platform().say(spoken(Spoken::nothing_to_undo));
  if (button == new_game_button) platform().say(spoken(Spoken::no_new_game));
}

// With no pair to hint at, that no pair is left, as the status line shows.
void say_no_pair(const GameState& game) {
  platform().say(spoken(game.free.free_count < 2 ? Spoken::dead_end : Spoken::no_pairs));
}

// The hinted pair's face and layers, as the next frame marks them, and the place of its first tile, where
// the focus goes; empty when it marks none.
std::string tell_hint(GameState& game) {
  const int first = game.pairs.hint_first, second = game.pairs.hint_second;
  if (game.pairs.pair_count == 0 || first < 0 || second < 0) return {};
  const int a = game.free.free_cells[first], b = game.free.free_cells[second];
  show_focus();
  game.focus_cell = a;
  return spoken(Spoken::hint, face_name(cell_face[a]), number(layer_of(a) + 1), number(layer_of(b) + 1)) + ", " +
         place_of(a);
}

// --- The keys that ask --------------------------------------------------------------------------------

// W: the screen, the focused tile in full, and the selection when it is another tile.
std::string where_sentence(const GameState& game) {
  const int focus = game.focus_cell, selected = game.selection.selected_cell;
  const bool on_tile = focus >= 0 && cell_occupied[focus] > 0;
  std::string told = spoken(Spoken::where_play, on_tile ? tile_sentence(game, focus) : spoken(Spoken::no_focus));
  if (selected < 0)
    told += "; " + spoken(Spoken::nothing_selected);
  else if (selected != focus)
    told += "; " + spoken(Spoken::where_selected, face_name(cell_face[selected]), place_of(selected));
  return told;
}

// L: the tiles left and the pairs that can be taken, or why none can; from the board as it lies, which
// the frame's free list may not have caught up with yet.
std::string left_sentence() {
  const int left = tiles_left();
  if (left == 0) return spoken(Spoken::cleared);
  const std::vector<int> free = free_tiles_in_reading_order();
  FreeList list;
  for (const int cell : free) list.free_faces[list.free_count++] = cell_face[cell];
  const std::string tiles = spoken(Spoken::tiles_left, number(left));
  if (const int pairs = pairs_to_take(list); pairs > 0) return tiles + ", " + spoken(Spoken::pairs_free, number(pairs));
  return tiles + "; " + spoken(free.size() < 2 ? Spoken::dead_end : Spoken::no_pairs);
}

// A list is heard whole, so only its first pictures are named and the rest counted: the pairs that matter
// most, and a few of the pictures that make none.
constexpr int pairs_named = 5;
constexpr int singles_named = 3;

// The named pictures of a list, parted by commas, then how many more there are.
std::string named_list(const std::vector<std::string>& items, int named) {
  std::string list;
  const int count = static_cast<int>(items.size());
  for (int k = 0; k < std::min(count, named); ++k) list += (k == 0 ? "" : ", ") + items[static_cast<size_t>(k)];
  if (count > named) list += ", " + spoken(Spoken::more_pictures, number(count - named));
  return list;
}

// A picture's free tiles, and the one of them highest in the heap (the first in reading order among as
// high), where a jump to the picture lands.
struct FreePicture {
  int face = 0, free = 0, top = -1;
};

// The pictures of the free tiles, most useful first: those with a free pair before the rest, then the one
// with a free tile highest in the heap, as a heap taken from the top down seldom ends with the last two of
// a picture lying on one another; then the most free tiles, then the one met first in reading order.
std::vector<FreePicture> free_pictures() {
  std::vector<FreePicture> pictures;
  for (const int cell : free_tiles_in_reading_order()) {
    auto known = std::find_if(pictures.begin(), pictures.end(),
                              [cell](const FreePicture& p) { return p.face == cell_face[cell]; });
    if (known == pictures.end()) known = pictures.insert(pictures.end(), {cell_face[cell], 0, cell});
    ++known->free;
    if (layer_of(cell) > layer_of(known->top)) known->top = cell;
  }
  std::stable_sort(pictures.begin(), pictures.end(), [](const FreePicture& a, const FreePicture& b) {
    if ((a.free >= 2) != (b.free >= 2)) return a.free >= 2;
    if (layer_of(a.top) != layer_of(b.top)) return layer_of(a.top) > layer_of(b.top);
    return a.free > b.free;
  });
  return pictures;
}

// P: the pictures with a free pair, most useful first, each with how many of it are free; then the
// pictures with one free tile.
std::string pictures_sentence() {
  if (tiles_left() == 0) return spoken(Spoken::cleared);
  const std::vector<FreePicture> pictures = free_pictures();
  int free = 0;
  std::vector<std::string> pairs, singles;
  for (const FreePicture& p : pictures) {
    free += p.free;
    if (p.free >= 2)
      pairs.push_back(spoken(Spoken::picture_count, number(p.free), face_name(p.face)));
    else
      singles.push_back(face_name(p.face));
  }
  const Spoken no_pair = free < 2 ? Spoken::dead_end : Spoken::no_pairs;
  std::string told = pairs.empty() ? spoken(no_pair) : spoken(Spoken::free_pictures, named_list(pairs, pairs_named));
  if (!singles.empty()) told += "; " + spoken(Spoken::single_pictures, named_list(singles, singles_named));
  return told;
}

// Where F goes from a tile with no other free tile of its picture: the picture P names first, at its tile
// highest in the heap; -1 with no free pair.
int most_useful_pair() {
  const std::vector<FreePicture> pictures = free_pictures();
  return !pictures.empty() && pictures.front().free >= 2 ? pictures.front().top : -1;
}

// The answer to a key that asks; nothing on the board changes.
void answer(const GameState& game, Asking asked) {
  switch (asked) {
    case Asking::repeat: say_again(); break;
    case Asking::where: platform().say(where_sentence(game)); break;
    case Asking::left: platform().say(left_sentence()); break;
    case Asking::pictures: platform().say(pictures_sentence()); break;
    case Asking::shape: platform().say(heap_shape()); break;
    case Asking::none: break;
  }
}

// Whether the frames have caught up with the board: a redrawn frame has counted its tiles and found its
// free ones, and the pairs have been sought among them since the last shuffle. A cleared board is caught
// up at once, as the game leaves it in that very frame.
bool board_caught_up(const GameState& game) {
  const int left = tiles_left();
  return left == 0 || (game.tile_count == left && game.shuffles_sought == game.shuffles);
}

}  // namespace

// What the last frames did, told once: a tile selected, a pair taken or put back, a shuffle, the board
// cleared or blocked. Found by comparing with what was told last, so mouse play is told the same.
//
// A pair taken or put back, or a shuffle, is told once the frames have caught up with the board, together
// with the word that no pair is left if that is so: in one sentence, since each sentence cuts off the one
// before.
void tell_changes(GameState& game) {
  keep_focus_on_a_tile(game);
  const int history = static_cast<int>(game.move_history.size());
  const int selected = game.selection.selected_cell;
  const bool board_changed = history != game.told_history || game.shuffles != game.told_shuffles;
  if (board_changed && !board_caught_up(game)) return;
  std::string told;
  if (!game.told_deal && !game.first_frame && board_caught_up(game)) {
    // A new deal, on entering the screen or after the last: the game named, its tiles and pairs counted.
    told = spoken(Spoken::game_dealt, number(game.tile_count));
    if (game.pairs.pair_count > 0) told += ", " + spoken(Spoken::pairs_free, number(pairs_to_take(game.free)));
    game.told_deal = true;
  } else if (history > game.told_history) {
    play_cue(tiles_left() == 0 ? Cue::cleared : Cue::pair_taken);
    told = tiles_left() == 0 ? spoken(Spoken::cleared) : spoken(Spoken::removed, number(tiles_left()));
  } else if (history < game.told_history)
    told = spoken(Spoken::undone, number(tiles_left()));
  else if (game.shuffles != game.told_shuffles)
    told = spoken(Spoken::shuffled);
  else if (selected >= 0 && selected != game.told_selection) {
    play_cue(Cue::selected);
    told = spoken(Spoken::selected, face_name(cell_face[selected]));
  } else if (selected < 0 && game.told_selection >= 0 && cell_occupied[game.told_selection] > 0)
    told = spoken(Spoken::deselected, face_name(cell_face[game.told_selection]));
  const bool blocked = !game.first_frame && game.tile_count > 0 && game.pairs.pair_count == 0;
  // A shuffle that leaves the board blocked is told so again. With fewer than two tiles free no shuffle
  // can ever make a pair, and the player is told what is left to do instead.
  const bool newly_blocked = blocked && (!game.told_blocked || game.shuffles != game.told_shuffles);
  const bool dead_end = game.free.free_count < 2;
  if (newly_blocked) told += (told.empty() ? "" : ". ") + spoken(dead_end ? Spoken::dead_end : Spoken::no_pairs);
  // The hint a key asked for is told as it is marked: the pair is picked anew in every frame with no button
  // down, the last time just before the key's press lands on the button.
  if (game.hint_to_tell && game.hint_active) {
    const std::string hint = tell_hint(game);
    if (!hint.empty()) told += (told.empty() ? "" : ". ") + hint;
    game.hint_to_tell = false;
  }
  // A pair taken moves the focus of the keys: where to, last.
  if (history > game.told_history && focus_shown() && game.focus_cell >= 0)
    told += ". " + spoken(Spoken::now_at, tile_sentence(game, game.focus_cell));
  if (!told.empty()) platform().say(told);
  game.told_blocked = blocked;
  game.told_history = history;
  game.told_selection = selected;
  game.told_shuffles = game.shuffles;
}

namespace {

// The presses in order. One that clicks waits while the click of the one before plays out and until the
// frames have caught up with what it did, so that each acts on, and tells of, the board as it now stands;
// the presses after it wait with it.
void act_on_keys(GameState& game) {
  while (const KeyStroke* next = first_key_press()) {
    const KeyStroke press = *next;
    if (key_pointer_busy()) return;
    if (!is_navigation_key(press) && !board_caught_up(game)) return;
    drop_first_key_press();
    if (opens_keys_page(press)) {
      show_keys_page();
      // Back from the page, the player hears where they are, as W would tell it.
      platform().say(where_sentence(game));
      continue;
    }
    if (is_navigation_key(press) || press.key == ALLEGRO_KEY_F) {
      // The first key shows the focus where it is: on the first tile, or where the keys left it before the
      // pointer moved.
      const bool first = game.focus_cell < 0, shown = focus_shown();
      show_focus();
      if (first) {
        game.focus_cell = first_tile();
      } else if (shown && press.key == ALLEGRO_KEY_F) {
        const int next = next_of_picture(game.focus_cell, (press.modifiers & ALLEGRO_KEYMOD_SHIFT) != 0);
        if (next == game.focus_cell) {
          // With no other of its picture, on to the pair P names first, which is said with it.
          const int pair = most_useful_pair();
          if (pair < 0 || pair == game.focus_cell) {
            refuse(spoken(Spoken::no_other_free));
          } else {
            game.focus_cell = pair;
            platform().say(spoken(Spoken::no_other_free) + ". " + spoken(Spoken::now_at, tile_sentence(game, pair)));
          }
          continue;
        }
        game.focus_cell = next;
      } else if (shown) {
        const int was = game.focus_cell;
        game.focus_cell = moved_focus(was, press);
        const bool arrow = press.key == ALLEGRO_KEY_LEFT || press.key == ALLEGRO_KEY_RIGHT ||
                           press.key == ALLEGRO_KEY_UP || press.key == ALLEGRO_KEY_DOWN;
        if (arrow && game.focus_cell == was) {
          refuse(spoken(Spoken::edge));
          continue;
        }
        // No tile on the layer above or below: say which end of the heap the focus is at.
        if (press.key == ALLEGRO_KEY_PGUP && game.focus_cell == was) {
          refuse(spoken(Spoken::top_layer, number(layer_of(was) + 1)));
          continue;
        }
        if (press.key == ALLEGRO_KEY_PGDN && game.focus_cell == was && layer_of(was) == 0) {
          refuse(spoken(Spoken::ground_layer));
          continue;
        }
      }
      say_tile(game, game.focus_cell);
    } else if (is_activate_key(press) && game.focus_cell >= 0) {
      show_focus();
      const int focus = game.focus_cell, selected = game.selection.selected_cell;
      if (!tile_is_free(focus) || !on_top(focus)) {
        refuse(spoken(Spoken::not_free) + ", " + why_not_free(focus));
      } else if (selected >= 0 && selected != focus && cell_face[selected] != cell_face[focus]) {
        play_cue(Cue::mismatch);
        platform().say(spoken(Spoken::mismatch, face_name(cell_face[selected])));
      }
      const Point point = click_point(focus);
      key_click(point.x, point.y, 1);
    } else if (const Asking asked = asking_key(press); asked != Asking::none) {
      answer(game, asked);
    } else if (const int button = toolbar_key(press); button != no_button) {
      press_button(button, press.key);
      if (button == hint_button && game.pairs.pair_count == 0) say_no_pair(game);
      if (button == hint_button && game.pairs.pair_count != 0) game.hint_to_tell = true;
      say_refusal(game, button);
    }
  }
}

}  // namespace

bool play_keys(GameState& game) {
  tell_changes(game);
  act_on_keys(game);
  const int ring = focus_shown() ? game.focus_cell : -1;
  return ring != game.ring_cell;
}

void draw_play_focus(GameState& game) {
  game.ring_cell = focus_shown() ? game.focus_cell : -1;
  if (game.ring_cell < 0) return;
  draw_focus_ring(static_cast<float>(cell_x[game.ring_cell]), static_cast<float>(cell_y[game.ring_cell]), tile_width,
                  tile_height);
  draw_key_letters(play_toolbar);
}
