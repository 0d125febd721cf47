// Everything the play screen draws: backdrop, tiles with their marks, status lines, toolbar, and the present.
#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <optional>
#include <vector>

#include "app/desktop/passes.h"
#include "app/desktop/platform.h"
#include "app/drawing/draw.h"
#include "app/drawing/line_format.h"
#include "app/drawing/picture_reuse.h"
#include "app/drawing/window_picture.h"
#include "app/game.h"
#include "app/words/caption_fonts.h"
#include "app/words/shown_lines.h"
#include "app/words/texts.h"
#include "board/atlas.h"
#include "board/toolbars.h"
#include "play/play_screen.h"

namespace {

// Functions, not constants: al_map_rgb needs Allegro started.
ALLEGRO_COLOR light_grey() { return al_map_rgb(220, 220, 220); }
ALLEGRO_COLOR pale_cyan() { return al_map_rgb(200, 222, 222); }
ALLEGRO_COLOR black() { return al_map_rgb(0, 0, 0); }

// Alpha 0 under the premultiplied blender: the marks add a tenth of the glow's colour and hide nothing.
ALLEGRO_COLOR mark_tint() { return al_map_rgba(25, 25, 25, 0); }

// The tiles that carry a mark in this frame's cell pass.
struct TileMarks {
  int selected_cell = -1;
  int hint_cell_first = -1;
  int hint_cell_second = -1;
};

// The cell pass rebuilds the free list as it walks, and each tile is tested against the hinted
// positions of the list as it stands when the tile is drawn: the entries rebuilt so far are this
// pass's (the free tiles before it), the rest still the last pass's. So the tile the last pass listed
// at a position gets the mark only while at most that many free tiles lie before it. When the pair
// just taken has freed tiles further up the board, the position already names one of those and
// nothing is marked. Worked out before the pass, so that the shortcuts below know the marked tiles.
int hinted_cell(const FreeList& free, int position) {
  if (position < 0) return -1;
  const int cell = free.free_cells[position];
  if (cell_occupied[cell] <= 0) return -1;
  int free_before = 0;
  for (int earlier = 0; earlier < cell; ++earlier)
    if (cell_occupied[earlier] > 0 && tile_is_free(earlier)) ++free_before;
  return free_before <= position ? cell : -1;
}

TileMarks marks_for(const GameState& game) {
  TileMarks marks;
  marks.selected_cell = game.selection.selected_cell;
  if (game.hint_active && game.pairs.pair_count != 0) {
    marks.hint_cell_first = hinted_cell(game.free, game.pairs.hint_first);
    marks.hint_cell_second = hinted_cell(game.free, game.pairs.hint_second);
  }
  return marks;
}

// Body, selected body, hint marks, then the face over them all: the marks show only on the edges
// and through the transparent pixels of the face.
// --- Draws that a later draw hides --------------------------------------------------------------

int later_neighbours_present(int cell) {
  const int layer = layer_of(cell), row = row_of(cell), column = column_of(cell);
  int pattern = 0;
  for (size_t k = 0; k < std::size(later_neighbours); ++k) {
    const LaterNeighbour& n = later_neighbours[k];
    if (layer + n.layer >= board_layers || row + n.row >= board_rows || column + n.column >= board_columns) continue;
    if (cell_occupied[cell_index(layer + n.layer, row + n.row, column + n.column)] > 0) pattern |= 1 << k;
  }
  return pattern;
}

// Body, selected body, hint marks, then the face over them all: the marks show only on the edges
// and through the transparent pixels of the face. A marked tile is always drawn in full. A body that
// later tiles hide whole is left out with its face, and a face they hide alone is left out too.
void draw_tile(int cell, const TileMarks& marks) {
  const bool marked = cell == marks.selected_cell || cell == marks.hint_cell_first || cell == marks.hint_cell_second;
  const int pattern = reuse_pictures && !marked ? later_neighbours_present(cell) : 0;
  const float x = cell_x[cell];
  const float y = cell_y[cell];
  draw_tile_part(tile_body, x, y, pattern, false);
  if (cell == marks.selected_cell) draw_region(atlas, tile_body_selected, x, y);
  if (cell == marks.hint_cell_first) draw_region(atlas, hint_mark, x, y);
  if (cell == marks.hint_cell_second) draw_region(atlas, hint_mark, x, y);
  draw_tile_part(face_region(cell_face[cell]), x, y, pattern, true);
}

// --- The kept picture of the board -----------------------------------------------------------------

// While the primary button is held the frame is redrawn though the heap rarely changes; the finished
// backdrop and tiles are kept with what they show, and copied while that stays the same.
struct KeptBoard {
  ALLEGRO_BITMAP* picture = nullptr;
  // Names what the picture shows; a new number whenever a different board is kept.
  long long number = 0;
  bool builtin_backdrop = false;
  TileMarks marks;
  int8_t occupied[cell_count];
  int32_t face[cell_count];
};
KeptBoard kept_board;

bool same_marks(const TileMarks& a, const TileMarks& b) {
  return a.selected_cell == b.selected_cell && a.hint_cell_first == b.hint_cell_first &&
         a.hint_cell_second == b.hint_cell_second;
}

bool board_picture_still_shows(const TileMarks& marks) {
  return kept_board.picture && kept_board.builtin_backdrop == (menu_choice == 1) &&
         same_marks(kept_board.marks, marks) &&
         std::memcmp(kept_board.occupied, cell_occupied, sizeof cell_occupied) == 0 &&
         std::memcmp(kept_board.face, cell_face, sizeof cell_face) == 0;
}

bool backdrop_covers_frame() { return menu_choice == 1 ? background_covers_frame() : backdrop_corner_covers_frame(); }

// The board drawn in the last redrawn frame: the number of the kept picture it matches, -1 when it
// is not kept.
long long drawn_board = -1;

// Only a backdrop that covers the whole frame makes a picture that stands on its own.
void keep_board_picture(const TileMarks& marks) {
  drawn_board = -1;
  if (!backdrop_covers_frame()) return;
  al_set_target_bitmap(keep_picture(kept_board.picture));
  copy_picture(frame_buffer, true);
  al_set_target_bitmap(frame_buffer);
  static long long boards_kept = 0;
  kept_board.number = ++boards_kept;
  drawn_board = kept_board.number;
  kept_board.builtin_backdrop = menu_choice == 1;
  kept_board.marks = marks;
  std::memcpy(kept_board.occupied, cell_occupied, sizeof cell_occupied);
  std::memcpy(kept_board.face, cell_face, sizeof cell_face);
}

void classify(GameState& game, const CellPass& pass) {
  game.tile_count = pass.tile_count;
  game.hover_cell = pass.hover_cell;
}

}  // namespace

PlayTexts format_play_texts() {
  PlayTexts lines;
  lines.layout_notice = format_line(texts[6]);
  lines.no_pairs = format_line(texts[10]);
  lines.cleared = format_line(texts[11]);
  lines.last_two = format_line(texts[17]);
  for (int k = 1; k <= button_count(play_toolbar); ++k)
    if (const int caption = button_row(play_toolbar, k).caption; caption >= 0)
      lines.captions[k - 1] = format_line(texts[caption]);
  return lines;
}

void draw_backdrop() {
  al_set_target_bitmap(frame_buffer);
  if (menu_choice == 1)
    draw_picture(background, 0, 0);
  else
    draw_region_scaled(background, backdrop_corner, 0, 0, 800, 600);
}

void draw_tiles_and_classify(GameState& game) {
  const TileMarks marks = marks_for(game);
  if (reuse_pictures && board_picture_still_shows(marks)) {
    al_set_target_bitmap(frame_buffer);
    copy_picture(kept_board.picture, true);
    drawn_board = kept_board.number;
    classify(game, run_cell_pass(game.mouse_x, game.mouse_y, game.free));
    return;
  }
  // Every tile comes from the atlas, so the draws can go out as one batch; nothing else is drawn
  // until the batch ends, which keeps the picture exactly as if each were drawn on its own.
  start_tile_batch();
  const CellPass pass = run_cell_pass(game.mouse_x, game.mouse_y, game.free, [&](int cell) { draw_tile(cell, marks); });
  end_tile_batch();
  classify(game, pass);
  drawn_board = -1;
  if (reuse_pictures) keep_board_picture(marks);
}

void draw_status(const GameState& game, PlayTexts& lines) {
  const int pairs = game.pairs.pair_count;
  const int tiles = game.tile_count;
  if ((menu_choice == 2 || menu_choice == 3) && pairs > 0) draw_shown_line(6, pale_cyan(), lines.layout_notice);
  if (pairs == 0 && tiles > 2) {
    draw_shown_line(10, light_grey(), lines.no_pairs);
    draw_region(atlas, alert_icon, 295, 45);
    draw_region(atlas, alert_icon, 475, 45);
  }
  if (pairs == 0 && tiles == 2) draw_shown_line(17, light_grey(), lines.last_two);
  if (tiles == 0) draw_shown_line(11, light_grey(), lines.cleared);
  if (tiles > 0 && pairs > 0 && (menu_choice == 1 || menu_choice == 3)) {
    if (lines.tiles_left_for != tiles) {
      lines.tiles_left = format_line(texts[12], tiles);
      lines.tiles_left_for = tiles;
    }
    draw_shown_line(12, black(), lines.tiles_left);
  }
}

void draw_toolbar(const GameState& game, const PlayTexts& lines) {
  const Toolbar& bar = play_toolbar;
  draw_region(atlas, bar.strip, bar.x, bar.y);
  ALLEGRO_FONT* captions = caption_font(CaptionSet::play_toolbar);
  const float caption_y = caption_top(CaptionSet::play_toolbar, static_cast<float>(bar.caption_y));
  for (int k = 1; k <= button_count(bar); ++k)
    if (button_row(bar, k).caption >= 0)
      draw_plain(captions, black(), button_middle_x(bar, k), caption_y, ALLEGRO_ALIGN_CENTRE, lines.captions[k - 1]);

  // Every button that can act carries a small mark, inside its outline.
  for (int k = 1; k <= button_count(bar); ++k)
    if (toolbar_button_enabled(k, game.pairs.pair_count, game.move_history.empty()))
      draw_region_tinted(atlas, button_glow_small, mark_tint(), button_left(bar, k) + 3, bar.y + 3);
}

void draw_hover_mark(const GameState& game) {
  const int button = game.toolbar_button;
  if (button == no_button || !toolbar_button_enabled(button, game.pairs.pair_count, game.move_history.empty())) return;
  draw_region_tinted(atlas, button_glow, mark_tint(), button_left(play_toolbar, button), play_toolbar.y);
}

// --- The picture on show ----------------------------------------------------------------------------

namespace {

// Everything a redrawn frame draws: two redrawn frames with equal views have equal pixels, as long as
// the backdrop covers what the frame before left.
struct PlayView {
  long long board;
  int menu_choice, pair_count, tile_count, toolbar_button;
  bool history_empty;
  int ring_cell;
  bool operator==(const PlayView&) const = default;
};

constexpr int play_screen = 2;
PictureName play_picture_name;
std::optional<PlayView> named_view;

// A frame that is not redrawn shows frame_buffer as it was: the same picture, the same name.
void name_redrawn_frame(const GameState& game) {
  const PlayView view{drawn_board,     menu_choice,         game.pairs.pair_count,
                      game.tile_count, game.toolbar_button, game.move_history.empty(),
                      game.ring_cell};
  if (view == named_view) return;
  play_picture_name = new_picture_name(play_screen);
  named_view.reset();
  if (view.board >= 0 && backdrop_covers_frame()) named_view = view;
}

}  // namespace

void start_play_pictures() { named_view.reset(); }

void present_frame(const GameState& game, bool redrawn) {
  if (redrawn) name_redrawn_frame(game);
  const bool presenting = picture_needs_presenting(play_picture_name);
  target_screen();
  if (presenting) copy_picture(frame_buffer, backdrop_covers_frame());
  rest(0.001);
  // Slower on the toolbar, where every frame is redrawn.
  if (game.toolbar_button != no_button) rest(0.01);
  if (presenting) present_screen(play_picture_name);
}
