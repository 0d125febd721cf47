// The editor's picture: backdrop, heap, slot frames, toolbar, layer control, messages and counters.
#include "editor/editor_screen.h"

#include <allegro5/allegro_font.h>

#include <algorithm>
#include <iterator>

#include "app/desktop/passes.h"
#include "app/desktop/platform.h"
#include "app/drawing/draw.h"
#include "app/drawing/picture_reuse.h"
#include "app/drawing/window_picture.h"
#include "app/game.h"
#include "app/words/caption_fonts.h"
#include "app/words/shown_lines.h"
#include "app/words/text_places.h"
#include "app/words/texts.h"
#include "board/atlas.h"
#include "board/toolbars.h"

namespace {

// --- Tints ---------------------------------------------------------------------------------------
// The default blender is premultiplied: a tint scales all four channels of the source, so an alpha
// of 0 adds light and hides nothing, and black with alpha a darkens by a/255.

ALLEGRO_COLOR veil_tint() { return al_map_rgba(5, 5, 5, 44); }
ALLEGRO_COLOR single_layer_shadow() { return al_map_rgba(0, 0, 0, 133); }
ALLEGRO_COLOR single_layer_second_coat() { return al_map_rgba(0, 0, 0, 30); }
// Drawn once per layer pass, so the shadow keeps about the same strength whatever the layer count.
ALLEGRO_COLOR ground_shadow(int shown_layers) { return al_map_rgba(0, 0, 0, 30 / shown_layers); }
ALLEGRO_COLOR glow_tint() { return al_map_rgba(25, 25, 25, 0); }

ALLEGRO_COLOR black() { return al_map_rgb(0, 0, 0); }
ALLEGRO_COLOR hint_yellow() { return al_map_rgb(222, 222, 0); }
ALLEGRO_COLOR message_grey() { return al_map_rgb(222, 222, 222); }

// --- Places --------------------------------------------------------------------------------------

// The editor's lines of the text table, each drawn where text_places puts it.
constexpr int empty_board_hint = 8, odd_count_message = 14, layer_label = 15, tile_label = 16;
constexpr float counter_x = 435;

constexpr float layer_control_x = 405;
constexpr float layer_control_y = 44;
constexpr float right_arrow_x = 448;

void draw_counter(float y, int value) { draw_number(font_large, black(), counter_x, y, ALLEGRO_ALIGN_CENTRE, value); }

// --- The board -----------------------------------------------------------------------------------

void draw_tile(int cell) { draw_region(atlas, editor_tile, cell_x[cell], cell_y[cell]); }

void draw_veiled_tile(int cell) {
  draw_tile(cell);
  draw_region_tinted(background, veil_patch, veil_tint(), cell_x[cell], cell_y[cell]);
}

// One layer: the ground tiles come back unveiled and every place gets a dark frame in two coats.
void draw_single_layer_place(int ground) {
  if (cell_occupied[ground] == 1) draw_tile(ground);
  draw_region_tinted(atlas, slot_frame, single_layer_shadow(), cell_x[ground], cell_y[ground]);
  draw_region_tinted(atlas, slot_frame, single_layer_second_coat(), cell_x[ground], cell_y[ground]);
}

// More layers: a faint shadow on the ground, and a plain frame where the top shown layer can build.
void draw_stacked_place(int shown_layers, int ground) {
  draw_region_tinted(atlas, slot_frame, ground_shadow(shown_layers), cell_x[ground], cell_y[ground]);
  const int top = top_cell(shown_layers, ground);
  if (!is_candidate(shown_layers, top)) return;
  if (cell_occupied[top] == 1) draw_tile(top);
  draw_region(atlas, slot_frame, cell_x[top], cell_y[top]);
}

}  // namespace

bool save_user_layout(OnFailure on_failure) {
  if (!write_user_layout(on_failure)) return false;
  draw_text_line(13, al_map_rgb(222, 222, 0));
  return true;
}

void draw_editor_backdrop() {
  al_set_target_bitmap(frame_buffer);
  draw_region_scaled(background, backdrop_corner, 0, 0, 800, 600);
}

void draw_editor_board(int shown_layers) {
  // Runs of draws from one picture go out as one batch; the order, and so the picture, stays the same.
  al_hold_bitmap_drawing(true);
  for (int layer = 0; layer < shown_layers; ++layer)
    for (int ground = 0; ground < cells_per_layer; ++ground) {
      const int cell = layer * cells_per_layer + ground;
      if (cell_occupied[cell] == 1) draw_veiled_tile(cell);
      if (shown_layers == 1)
        draw_single_layer_place(ground);
      else
        draw_stacked_place(shown_layers, ground);
    }
  al_hold_bitmap_drawing(false);
}

void draw_editor_toolbar() {
  const Toolbar& bar = editor_toolbar;
  ALLEGRO_FONT* captions = caption_font(CaptionSet::editor_toolbar);
  const float caption_y = caption_top(CaptionSet::editor_toolbar, static_cast<float>(bar.caption_y));
  for (int k = 1; k <= button_count(bar); ++k) {
    const ToolbarRow& row = button_row(bar, k);
    draw_region(atlas, row.picture, button_left(bar, k), bar.y);
    draw_line(captions, black(), button_middle_x(bar, k), caption_y, ALLEGRO_ALIGN_CENTRE, texts[row.caption]);
  }
  for (int k = 1; k <= button_count(bar); ++k)
    draw_region_tinted(atlas, button_glow, glow_tint(), button_left(bar, k), bar.y);
}

void draw_hot_button_mark(Control hot, int placed_tiles) {
  const int k = toolbar_button_number(hot);
  if (k == 0) return;
  // Save and try have nothing to act on with an empty board, so they say so instead of lighting up;
  // with a single tile they neither light up nor explain.
  const ButtonRule rule = button_row(editor_toolbar, k).enabled;
  if (button_can_act(rule, {0, true, placed_tiles})) {
    draw_region_tinted(atlas, button_glow, glow_tint(), button_left(editor_toolbar, k), editor_toolbar.y);
    return;
  }
  if (placed_tiles == 0) draw_text_line(empty_board_hint, hint_yellow());
}

void draw_layer_control(Control hot) {
  draw_region(atlas, layer_control_strip, layer_control_x, layer_control_y);
  if (hot == Control::layer_down) draw_region(atlas, layer_arrow_left_lit, layer_control_x, layer_control_y);
  if (hot == Control::layer_up) draw_region(atlas, layer_arrow_right_lit, right_arrow_x, layer_control_y);
}

void draw_odd_count_message() { draw_text_line(odd_count_message, message_grey()); }

void draw_counters(int shown_layers, int placed_tiles, bool tile_line) {
  draw_text_line(layer_label, black());
  draw_counter(static_cast<float>(text_place(layer_label).y), shown_layers);
  if (!tile_line) return;
  draw_text_line(tile_label, black());
  draw_counter(static_cast<float>(text_place(tile_label).y), placed_tiles);
}

EditorView editor_view(int shown_layers, Control hot_control, int placed_tiles) {
  EditorView view;
  view.shown_layers = shown_layers;
  view.hot_control = hot_control;
  view.placed_tiles = placed_tiles;
  std::copy(std::begin(cell_occupied), std::end(cell_occupied), std::begin(view.occupied));
  return view;
}

namespace {
constexpr int editor_screen = 3;
}

bool keep_editor_picture(EditorPicture& picture, const EditorView& view, bool kept) {
  if (kept && reuse_pictures && picture.view == view) return true;
  picture.name = new_picture_name(editor_screen);
  // A backdrop that leaves part of the frame uncovered lets each drawing build on the last.
  if (kept && backdrop_corner_covers_frame())
    picture.view = view;
  else
    picture.view.reset();
  return false;
}

void present_editor_frame(PictureName name) {
  const bool presenting = picture_needs_presenting(name);
  target_screen();
  if (!presenting) return;
  copy_picture(frame_buffer, backdrop_corner_covers_frame());
  present_screen(name);
}
