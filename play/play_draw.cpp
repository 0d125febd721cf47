// Everything the play screen draws: backdrop, tiles with their marks, status lines, toolbar, and the present.
#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>

#include "app/draw.h"
#include "app/game.h"
#include "app/platform.h"
#include "app/texts.h"
#include "board/atlas.h"
#include "play/play_screen.h"

namespace {

// Functions, not constants: al_map_rgb needs Allegro started.
ALLEGRO_COLOR light_grey() { return al_map_rgb(220, 220, 220); }
ALLEGRO_COLOR pale_cyan() { return al_map_rgb(200, 222, 222); }
ALLEGRO_COLOR black() { return al_map_rgb(0, 0, 0); }

// Alpha 0 under the premultiplied blender: the marks add a tenth of the glow's colour and hide nothing.
ALLEGRO_COLOR mark_tint() { return al_map_rgba(25, 25, 25, 0); }

constexpr int toolbar_x = 225;
constexpr int toolbar_y = 8;
constexpr int button_pitch = 70;

// Where the two hinted tiles lie. Resolved to cells before the cell pass rebuilds the free list,
// so the marks land on the tiles the search chose even if the board changed since.
struct TileMarks {
  int selected_cell = -1;
  int hint_cell_first = -1;
  int hint_cell_second = -1;
};

TileMarks marks_for(const GameState& game) {
  TileMarks marks;
  marks.selected_cell = game.selection.selected_cell;
  if (game.hint_active && game.pairs.pair_count != 0 && game.pairs.hint_first >= 0) {
    marks.hint_cell_first = game.free.free_cells[game.pairs.hint_first];
    marks.hint_cell_second = game.free.free_cells[game.pairs.hint_second];
  }
  return marks;
}

// Body, selected body, hint marks, then the face over them all: the marks show only on the edges
// and through the transparent pixels of the face.
void draw_tile(int cell, const TileMarks& marks) {
  const float x = cell_x[cell];
  const float y = cell_y[cell];
  draw_region(atlas, tile_body, x, y);
  if (cell == marks.selected_cell) draw_region(atlas, tile_body_selected, x, y);
  if (cell == marks.hint_cell_first) draw_region(atlas, hint_mark, x, y);
  if (cell == marks.hint_cell_second) draw_region(atlas, hint_mark, x, y);
  draw_region(atlas, face_region(cell_face[cell]), x, y);
}

void draw_centred(const std::string& line, ALLEGRO_COLOR colour, int y) {
  draw_plain(font_large, colour, 400, y, ALLEGRO_ALIGN_CENTRE, line);
}

}  // namespace

PlayTexts format_play_texts() {
  PlayTexts lines;
  lines.layout_notice = format_line(texts[6]);
  lines.no_pairs = format_line(texts[10]);
  lines.cleared = format_line(texts[11]);
  lines.last_two = format_line(texts[17]);
  lines.new_game = format_line(texts[20]);
  lines.menu = format_line(texts[24]);
  return lines;
}

void draw_backdrop() {
  al_set_target_bitmap(frame_buffer);
  if (menu_choice == 1)
    al_draw_bitmap(background, 0, 0, 0);
  else
    draw_region_scaled(background, backdrop_corner, 0, 0, 800, 600);
}

void draw_tiles_and_classify(GameState& game) {
  const TileMarks marks = marks_for(game);
  // Every tile comes from the atlas, so the draws can go out as one batch; nothing else is drawn
  // until the hold ends, which keeps the picture exactly as if each were drawn on its own.
  al_hold_bitmap_drawing(true);
  const CellPass pass =
      run_cell_pass(game.mouse_x, game.mouse_y, game.free, [&marks](int cell) { draw_tile(cell, marks); });
  al_hold_bitmap_drawing(false);
  game.tile_count = pass.tile_count;
  game.hover_cell = pass.hover_cell;
}

void draw_status(const GameState& game, PlayTexts& lines) {
  const int pairs = game.pairs.pair_count;
  const int tiles = game.tile_count;
  if ((menu_choice == 2 || menu_choice == 3) && pairs > 0) draw_centred(lines.layout_notice, pale_cyan(), 75);
  if (pairs == 0 && tiles > 2) {
    draw_centred(lines.no_pairs, light_grey(), 50);
    draw_region(atlas, alert_icon, 295, 45);
    draw_region(atlas, alert_icon, 475, 45);
  }
  if (pairs == 0 && tiles == 2) draw_centred(lines.last_two, light_grey(), 50);
  if (tiles == 0) draw_centred(lines.cleared, light_grey(), 50);
  if (tiles > 0 && pairs > 0 && (menu_choice == 1 || menu_choice == 3)) {
    if (lines.tiles_left_for != tiles) {
      lines.tiles_left = format_line(texts[12], tiles);
      lines.tiles_left_for = tiles;
    }
    draw_centred(lines.tiles_left, black(), 50);
  }
}

void draw_toolbar(const GameState& game, const PlayTexts& lines) {
  draw_region(atlas, play_toolbar_strip, toolbar_x, toolbar_y);
  draw_plain(font_large, black(), 260, 11, ALLEGRO_ALIGN_CENTRE, lines.new_game);
  draw_plain(font_large, black(), 540, 11, ALLEGRO_ALIGN_CENTRE, lines.menu);

  const int pairs = game.pairs.pair_count;
  const bool history_empty = game.move_history.empty();
  auto mark = [](int button) {
    draw_region_tinted(atlas, button_glow_small, mark_tint(), 228 + button_pitch * (button - 1), 11);
  };
  if (pairs != 0) mark(hint_button);
  mark(menu_button);
  mark(history_empty ? new_game_button : undo_button);
  if (pairs == 0) mark(shuffle_button);
}

void draw_hover_mark(const GameState& game) {
  const int button = game.toolbar_button;
  if (button == no_button ||
      !toolbar_button_enabled(button, game.pairs.pair_count, game.move_history.empty()))
    return;
  draw_region_tinted(atlas, button_glow, mark_tint(), toolbar_x + button_pitch * (button - 1), toolbar_y);
}

void present_frame(int toolbar_button) {
  target_screen();
  al_draw_bitmap(frame_buffer, 0, 0, 0);
  rest(0.001);
  // Slower on the toolbar, where every frame is redrawn.
  if (toolbar_button != no_button) rest(0.01);
  present_screen();
}
