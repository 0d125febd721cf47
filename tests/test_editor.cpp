// The layout editor as a player meets it: building, hiding and clearing layers, saving, trying, leaving,
// and what each frame shows. The pictures are the test's own, painted in flat colours, so every pixel
// that matters can be predicted from the blending rules.
#include <gtest/gtest.h>

#include <allegro5/allegro_font.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app/game.h"
#include "app/screens.h"
#include "app/words/texts.h"
#include "board/atlas.h"
#include "board/board.h"
#include "board/toolbars.h"
#include "tests/support/game_fixture.h"

namespace {

namespace fs = std::filesystem;

// --- The test's own pictures ---------------------------------------------------------------------

constexpr Rgb backdrop_colour{96, 128, 160};
constexpr Rgb tile_colour{230, 200, 120};
constexpr Rgb frame_colour{255, 255, 255};  // the outline of slot_frame; its inside is transparent
constexpr Rgb strip_colour{70, 70, 70};     // the arrows of the layer control; between them transparent
constexpr Rgb left_lit_colour{40, 220, 40};
constexpr Rgb right_lit_colour{220, 40, 40};
constexpr Rgb button_colour{60, 60, 200};
constexpr Rgb play_strip_colour{200, 60, 200};  // the play toolbar past the blank button: never in the editor
constexpr Rgb glow_colour{255, 255, 255};
constexpr int glow_step = 25;  // a glow tinted (25, 25, 25, 0) adds 25/255 of white

constexpr Rgb black{0, 0, 0};
constexpr Rgb hint_yellow{222, 222, 0};
constexpr Rgb message_grey{222, 222, 222};

ALLEGRO_COLOR colour_of(Rgb c) { return al_map_rgb(c.r, c.g, c.b); }

void paint(ALLEGRO_BITMAP* picture, Region r, ALLEGRO_COLOR colour) {
  al_set_target_bitmap(picture);
  al_lock_bitmap(picture, ALLEGRO_PIXEL_FORMAT_ANY, ALLEGRO_LOCK_READWRITE);
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x) al_put_pixel(x, y, colour);
  al_unlock_bitmap(picture);
}

ALLEGRO_BITMAP* make_background() {
  ALLEGRO_BITMAP* picture = al_create_bitmap(800, 600);
  paint(picture, {0, 0, 800, 600}, colour_of(backdrop_colour));
  return picture;
}

ALLEGRO_BITMAP* make_atlas() {
  ALLEGRO_BITMAP* picture = al_create_bitmap(atlas_min_width, atlas_min_height);
  paint(picture, {0, 0, atlas_min_width, atlas_min_height}, al_map_rgba(0, 0, 0, 0));
  paint(picture, tile_body, colour_of(tile_colour));
  paint(picture, slot_frame, colour_of(frame_colour));
  paint(picture, {slot_frame.x + 2, slot_frame.y + 2, slot_frame.w - 4, slot_frame.h - 4}, al_map_rgba(0, 0, 0, 0));
  paint(picture, layer_control_strip, colour_of(strip_colour));
  paint(picture, {layer_control_strip.x + 19, layer_control_strip.y, 24, layer_control_strip.h},
        al_map_rgba(0, 0, 0, 0));
  paint(picture, layer_arrow_left_lit, colour_of(left_lit_colour));
  paint(picture, layer_arrow_right_lit, colour_of(right_lit_colour));
  paint(picture, play_toolbar_strip, colour_of(play_strip_colour));
  paint(picture, blank_button, colour_of(button_colour));
  paint(picture, button_glow, colour_of(glow_colour));
  for (int kind = 1; kind <= 28; ++kind) {
    const Region face = face_region(kind);
    paint(picture, {face.x + 20, face.y + 12, 20, 20}, al_map_rgb(8 * kind, 40, 90));
  }
  return picture;
}

// --- Where the player points -------------------------------------------------------------------

struct Spot {
  int x, y;
};
Spot on(int cell) { return {cell_x[cell] + 30, cell_y[cell] + 22}; }
constexpr Spot toolbar_button(int k) { return {button_middle_x(editor_toolbar, k), button_middle_y(editor_toolbar)}; }
constexpr Spot clear_button = toolbar_button(1);
constexpr Spot save_button = toolbar_button(2);
constexpr Spot try_button = toolbar_button(3);
constexpr Spot back_button = toolbar_button(4);
constexpr Spot left_arrow{415, 50};
constexpr Spot right_arrow{455, 50};
constexpr Spot away{620, 75};  // on no cell and no control
constexpr Spot toolbar_buttons[] = {clear_button, save_button, try_button, back_button};

// Where the pointer clicks a tile on the play screen: its face, on the ground layer.
Spot on_play_tile(int cell) { return {cell_x[cell] + 30, cell_y[cell] + 22}; }
constexpr Spot play_menu_button{button_middle_x(play_toolbar, 5), 20};

// --- What a frame shows --------------------------------------------------------------------------

struct View {
  std::optional<int> layers;  // the layer counter, if it can be read
  std::optional<int> tiles;   // the tile counter, if it stands
  bool tile_label = false;
  bool odd_message = false;
  bool saved_message = false;
  bool hint = false;
  bool play_frame = false;  // drawn by the play screen, not the editor
  bool layout_file = false;
};

std::vector<Rgb> read_box(ALLEGRO_BITMAP* picture, int x, int y, int w, int h) {
  std::vector<Rgb> box;
  box.reserve(w * h);
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) box.push_back(pixel(picture, i, j));
  return box;
}

class LayoutEditor : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    if (HasFatalFailure()) return;
    al_destroy_bitmap(atlas);
    al_destroy_bitmap(background);
    atlas = make_atlas();
    background = make_background();
    reference_ = al_create_bitmap(800, 600);
    al_set_target_bitmap(script->screen());
    const std::pair<int, const char*> lines[] = {
        {1, "Play"}, {2, "Editor"},  {3, "Mine"},   {4, "Help"}, {5, "Quit"}, {8, "Empty"}, {13, "Ok"},
        {14, "XX"},  {15, "Layers"}, {16, "Tiles"}, {21, "Clr"}, {22, "Sav"}, {23, "Try"},  {24, "Bck"},
    };
    for (const auto& [k, line] : lines) texts[k] = line;
    menu_choice = 2;
  }
  void TearDown() override {
    if (reference_) al_destroy_bitmap(reference_);
    GameTest::TearDown();
  }

  // --- Scripting the player.
  void hold(Spot s, int buttons = 1, int polls = 1) { script->hold(s.x, s.y, buttons, polls); }
  void let_go(int polls = 1) { script->wait(polls); }
  void move(Spot s, int polls = 1) { hold(s, 0, polls); }
  // One press of the primary button per cell, each let go before the next.
  void place(std::initializer_list<int> cells) {
    for (int cell : cells) {
      hold(on(cell));
      let_go();
    }
  }
  void click(Spot s, int held = 1) {
    hold(s, 1, held);
    let_go();
  }
  // A last idle frame, then Escape; then the editor runs through the whole script.
  void finish_with_escape() {
    move(away);
    script->escape();
    layout_editor();
  }
  // A fresh player for the next case of a table.
  void restart() {
    delete script;
    script = new ScriptedPlatform();
    set_platform(script);
    al_set_target_bitmap(script->screen());
    mouse_state = ALLEGRO_MOUSE_STATE{};
    keyboard_state = ALLEGRO_KEYBOARD_STATE{};
    menu_choice = 2;
    views.clear();
  }

  // A frame to look at later: the pointer rests away from everything for one poll. Returns the
  // poll's number, which the frame handing it out has just passed when it presents.
  size_t checkpoint() {
    move(away);
    return script->polls_left();
  }
  const View& view_at(size_t checkpoint) const { return at_poll.at(checkpoint + 1); }

  // --- Looking at the screen.
  void watch() {
    script->on_present = [this](int) {
      views.push_back(look());
      at_poll[script->polls_used()] = views.back();
    };
  }
  View look() {
    ALLEGRO_BITMAP* screen = script->screen();
    View v;
    v.play_frame = pixel(screen, 576, 40) == play_strip_colour;
    v.layers = counter_at(40, 424, 24);
    v.tiles = counter_at(68, 418, 44);
    v.tile_label = text_shown(texts[16], 400, 68, ALLEGRO_ALIGN_RIGHT, black);
    v.odd_message = text_shown(texts[14], 400, 68, ALLEGRO_ALIGN_CENTRE, message_grey);
    v.saved_message = text_shown(texts[13], 400, 90, ALLEGRO_ALIGN_CENTRE, hint_yellow);
    v.hint = text_shown(texts[8], 400, 98, ALLEGRO_ALIGN_CENTRE, hint_yellow);
    v.layout_file = fs::exists("pliki/data0.map");
    return v;
  }

  // The number drawn centred on x 435 at this height, read by comparing a box over the flat backdrop
  // with the same number drawn there by the test. The box starts a row below the line's top, where
  // the toolbar buttons end, and holds no glyph pixel there.
  std::optional<int> counter_at(int y, int left, int width) {
    const int top = y + 1;
    const int height = 25;
    const std::vector<Rgb> box = read_box(script->screen(), left, top, width, height);
    for (int value = 0; value <= 120; ++value) {
      auto [it, fresh] = counters_.try_emplace({y, value});
      if (fresh) {
        al_set_target_bitmap(reference_);
        al_set_clipping_rectangle(left, top, width, height);
        al_clear_to_color(colour_of(backdrop_colour));
        al_draw_textf(font_large, colour_of(black), 435, y, ALLEGRO_ALIGN_CENTRE, "%d", value);
        al_reset_clipping_rectangle();
        it->second = read_box(reference_, left, top, width, height);
      }
      if (it->second == box) return value;
    }
    return std::nullopt;
  }

  // Whether every pixel that the line covers fully shows its colour.
  bool text_shown(const std::string& line, int x, int y, int align, Rgb colour) {
    return text_shown_in(script->screen(), line, x, y, align, colour);
  }
  bool text_shown_in(ALLEGRO_BITMAP* picture, const std::string& line, int x, int y, int align, Rgb colour) {
    const auto& covered = covered_pixels(line, x, y, align, colour);
    if (covered.size() < 10) ADD_FAILURE() << "\"" << line << "\" covers too few pixels to be seen";
    return std::all_of(covered.begin(), covered.end(),
                       [&](const std::pair<int, int>& p) { return pixel(picture, p.first, p.second) == colour; });
  }
  const std::vector<std::pair<int, int>>& covered_pixels(const std::string& line, int x, int y, int align, Rgb colour) {
    auto [it, fresh] = covered_.try_emplace({line, x, y, align});
    if (!fresh) return it->second;
    const Rgb ground = colour == black ? Rgb{255, 255, 255} : black;
    al_set_target_bitmap(reference_);
    al_clear_to_color(colour_of(ground));
    al_draw_text(font_large, colour_of(colour), x, y, align, line.c_str());
    for (int j = std::max(0, y - 4); j < std::min(600, y + 34); ++j)
      for (int i = 0; i < 800; ++i)
        if (pixel(reference_, i, j) == colour) it->second.emplace_back(i, j);
    return it->second;
  }

  std::vector<View> views;
  std::map<size_t, View> at_poll;

 private:
  ALLEGRO_BITMAP* reference_ = nullptr;
  std::map<std::pair<int, int>, std::vector<Rgb>> counters_;
  std::map<std::tuple<std::string, int, int, int>, std::vector<std::pair<int, int>>> covered_;
};

// A colour after black shadows of these alphas: each keeps (255 - a) / 255 of what lies beneath.
Rgb shadowed(Rgb c, std::initializer_list<int> alphas) {
  double keep = 1;
  for (int a : alphas) keep *= (255 - a) / 255.0;
  return {static_cast<int>(std::lround(c.r * keep)), static_cast<int>(std::lround(c.g * keep)),
          static_cast<int>(std::lround(c.b * keep))};
}

// The veil: the background tinted (5, 5, 5, 44) over a colour.
Rgb veiled(Rgb c) {
  auto channel = [](int under, int picture) {
    return static_cast<int>(std::lround(picture * 5 / 255.0 + under * (255 - 44) / 255.0));
  };
  return {channel(c.r, backdrop_colour.r), channel(c.g, backdrop_colour.g), channel(c.b, backdrop_colour.b)};
}

Rgb glowed(Rgb c, int glows) {
  const int add = glow_step * glows;
  return {std::min(255, c.r + add), std::min(255, c.g + add), std::min(255, c.b + add)};
}

::testing::AssertionResult near(Rgb seen, Rgb expected, int tolerance = 2) {
  if (std::abs(seen.r - expected.r) <= tolerance && std::abs(seen.g - expected.g) <= tolerance &&
      std::abs(seen.b - expected.b) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "saw " << seen << ", expected about " << expected;
}

std::set<int> occupied_cells() {
  std::set<int> cells;
  for (int c = 0; c < cell_count; ++c)
    if (cell_occupied[c] != 0) cells.insert(c);
  return cells;
}

std::vector<unsigned char> record_of(std::initializer_list<int> cells) {
  std::vector<unsigned char> record(cell_count, 0);
  for (int c : cells) record[c] = 1;
  return record;
}

// ================================================================================================
// Building
// ================================================================================================

TEST_F(LayoutEditor, OpensOnAnEmptyBoardWithOneLayerWhateverIsSavedOrLeftOver) {
  write_layout("data0.map", {0, 1, 108, 109});
  const auto saved = read_bytes("pliki/data0.map");
  set_board({5, 6, 7, 120});
  // The click that chose the menu entry is still down, over a cell, for three more polls.
  mouse_state.x = on(20).x;
  mouse_state.y = on(20).y;
  mouse_state.buttons = 1;
  hold(on(20), 1, 3);
  let_go();
  watch();
  finish_with_escape();
  EXPECT_TRUE(occupied_cells().empty());
  EXPECT_EQ(read_bytes("pliki/data0.map"), saved);
  ASSERT_EQ(views.size(), 1u) << "the held click is waited out before the first frame";
  EXPECT_EQ(views[0].layers, 1);
  EXPECT_EQ(views[0].tiles, 0);
}

TEST_F(LayoutEditor, SweepingThePrimaryButtonPlacesATileOnEveryGroundCellItCrosses) {
  for (int row = 0; row < board_rows; ++row)
    for (int column = 0; column < board_columns; ++column) hold(on(cell_index(0, row, column)));
  let_go();
  finish_with_escape();
  std::set<int> ground;
  for (int c = 0; c < cells_per_layer; ++c) ground.insert(c);
  EXPECT_EQ(occupied_cells(), ground);
  EXPECT_EQ(look().tiles, 108);
}

TEST_F(LayoutEditor, AboveTheGroundOnlyCellsStandingOnATileTakeOne) {
  place({0, 1});
  click(right_arrow);
  // Layer 1 over 0 and 1 takes tiles; over the empty 2 and 5 it does not.
  place({108, 109, 110, 113});
  // Ground cells cannot be edited any more, not even where no layer-1 cell lies over them.
  hold({cell_x[5] + 55, cell_y[5] + 40});
  hold({cell_x[0] + 56, cell_y[0] + 40}, 2);
  let_go();
  watch();
  finish_with_escape();
  EXPECT_EQ(occupied_cells(), (std::set<int>{0, 1, 108, 109}));
  EXPECT_EQ(views.back().layers, 2);
  EXPECT_EQ(views.back().tiles, 4);
}

TEST_F(LayoutEditor, SecondaryButtonSweepsTilesAwayAndBothButtonsTogetherDoNothing) {
  for (int c = 0; c <= 5; ++c) hold(on(c));
  let_go();
  // Both buttons across the tiles and across the empty row below.
  for (int c = 0; c <= 5; ++c) hold(on(c), 3);
  for (int c = 12; c <= 17; ++c) hold(on(c), 3);
  let_go();
  for (int c = 1; c <= 3; ++c) hold(on(c), 2);
  hold(on(20), 2);  // an empty cell: nothing to take away
  let_go();
  watch();
  finish_with_escape();
  EXPECT_EQ(occupied_cells(), (std::set<int>{0, 4, 5}));
  EXPECT_EQ(views.back().tiles, 3);
}

TEST_F(LayoutEditor, ATileUnderAHiddenTileCannotBeRemoved) {
  place({0, 1});
  click(right_arrow);
  place({108});
  click(left_arrow);
  // 0 carries the hidden 108; 1 carries nothing.
  hold(on(0), 2);
  hold(on(1), 2);
  let_go();
  watch();
  finish_with_escape();
  EXPECT_EQ(occupied_cells(), (std::set<int>{0, 108}));
  EXPECT_EQ(views.back().layers, 1);
  EXPECT_EQ(views.back().tiles, 1) << "the hidden tile is not counted";
}

TEST_F(LayoutEditor, OneArrowClickMovesTheLayerCountByOneHoweverLongItIsHeld) {
  struct Step {
    int place_first;  // a tile put on this cell before the click, or -1
    Spot arrow;
    int held;
    int layers;
  };
  const Step steps[] = {
      {-1, right_arrow, 40, 2},
      {-1, right_arrow, 5, 2},  // layer 1 is empty: nothing to build on, so no third layer
      {108, right_arrow, 40, 3},
      {216, left_arrow, 40, 2},  // tiles stand on every layer, so only a release wait stops at one
      {-1, left_arrow, 40, 1},
      {-1, left_arrow, 5, 1},  // one layer left: the arrow does nothing
      {-1, right_arrow, 40, 2},
  };
  place({0});
  std::vector<size_t> looks;
  for (const Step& step : steps) {
    if (step.place_first >= 0) place({step.place_first});
    click(step.arrow, step.held);
    looks.push_back(checkpoint());
  }
  watch();
  finish_with_escape();
  for (size_t i = 0; i < looks.size(); ++i) EXPECT_EQ(view_at(looks[i]).layers, steps[i].layers) << "step " << i;
  EXPECT_EQ(occupied_cells(), (std::set<int>{0, 108, 216}));
}

TEST_F(LayoutEditor, SixLayersAreTheMostTheEditorShows) {
  place({0});
  for (int layer = 1; layer < 6; ++layer) {
    click(right_arrow);
    place({layer * cells_per_layer});
  }
  click(right_arrow, 3);
  watch();
  finish_with_escape();
  EXPECT_EQ(views.back().layers, 6);
  EXPECT_EQ(views.back().tiles, 6);
  EXPECT_EQ(cell_occupied[648], 0) << "layer 6 is never edited";
}

TEST_F(LayoutEditor, HidingALayerKeepsItsTilesAndShowingItAgainBringsThemBack) {
  place({0, 1, 2});
  click(right_arrow);
  place({108, 109});
  const size_t built = checkpoint();
  click(left_arrow);
  const size_t hidden = checkpoint();
  click(right_arrow);
  const size_t shown_again = checkpoint();
  watch();
  finish_with_escape();
  EXPECT_EQ(occupied_cells(), (std::set<int>{0, 1, 2, 108, 109}));
  EXPECT_EQ(view_at(built).layers, 2);
  EXPECT_EQ(view_at(built).tiles, 5);
  EXPECT_EQ(view_at(hidden).layers, 1);
  EXPECT_EQ(view_at(hidden).tiles, 3) << "hidden tiles are not counted";
  EXPECT_EQ(view_at(shown_again).layers, 2);
  EXPECT_EQ(view_at(shown_again).tiles, 5) << "shown again, they count again";
}

TEST_F(LayoutEditor, ClearEmptiesEveryLayerHiddenOnesTooAndShowsOneLayer) {
  place({0, 1});
  click(right_arrow);
  place({108});
  click(right_arrow);
  place({216});
  click(left_arrow);
  // Two layers shown, one hidden above them; the clear repeats while held, each frame drawn.
  hold(clear_button, 1, 3);
  let_go();
  click(right_arrow);  // the top layer is empty now: it must not act
  place({7});          // a ground cell takes a tile again: one layer shown
  watch();
  finish_with_escape();
  EXPECT_EQ(occupied_cells(), (std::set<int>{7}));
  EXPECT_EQ(views.back().layers, 1);
  EXPECT_EQ(views.back().tiles, 1);
}

// ================================================================================================
// The picture
// ================================================================================================

TEST_F(LayoutEditor, FreshEditorShowsDarkSlotFramesTheToolbarWithOneGlowEachTheLayerControlAndCounters) {
  move(away);
  finish_with_escape();
  ALLEGRO_BITMAP* screen = script->screen();
  EXPECT_EQ(pixel(screen, 700, 80), backdrop_colour);
  // Every ground place: its frame darkened in two coats, its inside untouched.
  const Rgb dark = shadowed(backdrop_colour, {133, 30});
  int dark_frames = 0;
  for (int g = 0; g < cells_per_layer; ++g) {
    const bool corners =
        near(pixel(screen, cell_x[g], cell_y[g]), dark) && near(pixel(screen, cell_x[g] + 59, cell_y[g] + 44), dark);
    dark_frames += corners && pixel(screen, cell_x[g] + 30, cell_y[g] + 22) == backdrop_colour;
  }
  EXPECT_EQ(dark_frames, 108);
  for (int k = 0; k < 4; ++k) {
    const int x = button_left(editor_toolbar, k + 1);
    EXPECT_TRUE(near(pixel(screen, x + 3, 33), glowed(button_colour, 1), 1)) << "button " << k + 1;
    // The label is black under the glow, so it shows as the glow's own light.
    EXPECT_TRUE(text_shown(texts[21 + k], x + 35, 8, ALLEGRO_ALIGN_CENTRE, glowed(black, 1))) << texts[21 + k];
  }
  EXPECT_EQ(pixel(screen, 414, 53), strip_colour);
  EXPECT_EQ(pixel(screen, 457, 53), strip_colour);
  const View v = look();
  EXPECT_TRUE(text_shown(texts[15], 400, 40, ALLEGRO_ALIGN_RIGHT, black));
  EXPECT_EQ(v.layers, 1);
  EXPECT_TRUE(v.tile_label);
  EXPECT_EQ(v.tiles, 0);
  EXPECT_FALSE(v.hint);
}

TEST_F(LayoutEditor, StackedLayersShowVeiledTilesFaintGroundShadowsAndFramesWhereATileMayGo) {
  place({0, 1});
  click(right_arrow);
  place({108});
  finish_with_escape();
  ALLEGRO_BITMAP* screen = script->screen();
  // 108 on the top shown layer ends unveiled; 1 below is veiled once.
  EXPECT_EQ(pixel(screen, cell_x[108] + 20, cell_y[108] + 20), tile_colour);
  EXPECT_TRUE(near(pixel(screen, cell_x[1] + 20, cell_y[1] + 20), veiled(tile_colour)));
  // 109 stands on 1: a plain frame over its empty place. 110 stands on nothing: nothing at all.
  EXPECT_EQ(pixel(screen, cell_x[109] + 58, cell_y[109] + 23), frame_colour);
  EXPECT_EQ(pixel(screen, cell_x[110] + 1, cell_y[110] + 1), backdrop_colour);
  // An empty ground place: a faint shadow, alpha 30 / 2 once per layer pass.
  EXPECT_TRUE(near(pixel(screen, cell_x[5], cell_y[5]), shadowed(backdrop_colour, {15, 15})));
  EXPECT_EQ(pixel(screen, cell_x[5] + 30, cell_y[5] + 22), backdrop_colour);
  EXPECT_EQ(look().tiles, 3);
}

TEST_F(LayoutEditor, HiddenLayersAreNotDrawn) {
  place({0});
  click(right_arrow);
  place({108});
  click(left_arrow);
  finish_with_escape();
  // The ground tile is drawn again unveiled, and nothing of 108 shows above its top-left corner.
  ALLEGRO_BITMAP* screen = script->screen();
  EXPECT_EQ(pixel(screen, cell_x[0] + 20, cell_y[0] + 20), tile_colour);
  EXPECT_EQ(pixel(screen, cell_x[108] + 3, cell_y[108] + 3), backdrop_colour);
}

TEST_F(LayoutEditor, ArrowsLightUpOnlyWhenTheyCanAct) {
  struct Case {
    const char* what;
    int tower;  // tiles stacked on cell 0, one per shown layer (0: an empty board)
    Spot pointer;
    bool left_lit, right_lit;
  };
  const Case cases[] = {
      {"empty board, left arrow", 0, left_arrow, false, false},
      {"empty board, right arrow", 0, right_arrow, false, false},
      {"one layer with a tile, right arrow", 1, right_arrow, false, true},
      {"one layer with a tile, left arrow", 1, left_arrow, false, false},
      {"two layers, empty on top, right arrow", -2, right_arrow, false, false},
      {"two layers, empty on top, left arrow", -2, left_arrow, true, false},
      {"five layers, right arrow", 5, right_arrow, false, true},
      {"six layers, right arrow", 6, right_arrow, false, false},
      {"six layers, left arrow", 6, left_arrow, true, false},
      {"between the arrows", 3, {435, 50}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    const int tiles = std::abs(c.tower);
    for (int layer = 0; layer < tiles; ++layer) {
      if (layer > 0) click(right_arrow);
      place({layer * cells_per_layer});
    }
    if (c.tower < 0) click(right_arrow);  // one more layer, left empty
    move(c.pointer);
    script->escape();
    layout_editor();
    const Rgb left = pixel(script->screen(), 414, 53);
    const Rgb right = pixel(script->screen(), 457, 53);
    EXPECT_EQ(left, c.left_lit ? left_lit_colour : strip_colour);
    EXPECT_EQ(right, c.right_lit ? right_lit_colour : strip_colour);
  }
}

TEST_F(LayoutEditor, HotButtonGetsASecondGlowOrTheEmptyBoardHint) {
  struct Case {
    int button;  // 1 clear, 2 save, 3 try, 4 back
    int tiles;
    bool second_glow, hint;
  };
  const Case cases[] = {
      {1, 0, true, false}, {4, 0, true, false}, {1, 1, true, false},  {4, 3, true, false},
      {2, 0, false, true}, {3, 0, false, true}, {2, 1, false, false}, {3, 1, false, false},
      {2, 2, true, false}, {3, 2, true, false}, {2, 3, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "button " << c.button << " with " << c.tiles << " tiles");
    restart();
    for (int t = 0; t < c.tiles; ++t) place({t});
    move(toolbar_buttons[c.button - 1]);
    script->escape();
    layout_editor();
    for (int k = 1; k <= 4; ++k) {
      const int glows = k == c.button && c.second_glow ? 2 : 1;
      EXPECT_TRUE(
          near(pixel(script->screen(), button_left(editor_toolbar, k) + 3, 33), glowed(button_colour, glows), 1))
          << "button " << k;
    }
    EXPECT_EQ(look().hint, c.hint);
  }
}

// ================================================================================================
// Saving
// ================================================================================================

TEST_F(LayoutEditor, OddCountRefusesSaveAndTryAndHidesTheTileLineUntilTheRelease) {
  for (const Spot button : {save_button, try_button}) {
    SCOPED_TRACE(button.x == save_button.x ? "save" : "try");
    restart();
    place({0, 1, 2});    // frames 0..5
    move(button);        // 6
    hold(button, 1, 3);  // 7..9
    let_go(2);           // 10, 11
    watch();
    finish_with_escape();
    ASSERT_EQ(views.size(), 13u) << "every poll made an editor frame: no trial ran";
    for (int frame : {7, 8, 9}) {
      SCOPED_TRACE(frame);
      EXPECT_TRUE(views[frame].odd_message);
      EXPECT_FALSE(views[frame].tiles);
      EXPECT_FALSE(views[frame].tile_label);
      EXPECT_EQ(views[frame].layers, 1) << "the layer line stays";
    }
    EXPECT_FALSE(views[10].odd_message);
    EXPECT_TRUE(views[10].tile_label);
    EXPECT_EQ(views[10].tiles, 3);
    EXPECT_FALSE(fs::exists("pliki/data0.map"));
    EXPECT_EQ(occupied_cells(), (std::set<int>{0, 1, 2}));
  }
}

TEST_F(LayoutEditor, NoSaveUntilTheButtonIsLetGoAfterTheOddCountMessage) {
  place({0, 1, 2});         // frames 0..5
  hold(save_button, 1, 2);  // 6, 7: three tiles, refused
  // Still holding: across to an empty cell for a fourth tile, and back onto the save button.
  hold(on(3));              // 8
  hold(save_button, 1, 2);  // 9, 10
  let_go();                 // 11
  click(save_button);       // 12, 13
  watch();
  finish_with_escape();
  ASSERT_EQ(views.size(), 15u);
  for (int frame = 0; frame <= 11; ++frame) EXPECT_FALSE(views[frame].layout_file) << frame;
  EXPECT_TRUE(views[10].odd_message == false && views[10].tile_label == false)
      << "the tile line stays away while the button is held, though the count is even";
  EXPECT_FALSE(views[10].saved_message);
  EXPECT_TRUE(views[12].saved_message);
  EXPECT_EQ(read_bytes("pliki/data0.map"), record_of({0, 1, 2, 3}));
}

// The editor always opens empty, so a press on Save right away must not wipe out the layout saved
// on an earlier visit; nor may clearing a built heap and saving.
TEST_F(LayoutEditor, SavingAnEmptyBoardKeepsTheSavedLayoutAndTheHint) {
  write_layout("data0.map", {0, 1, 108, 109});
  const auto saved = read_bytes("pliki/data0.map");
  move(save_button);
  hold(save_button, 1, 2);
  let_go();
  place({30, 31});
  click(clear_button);
  hold(save_button, 1, 2);
  let_go();
  watch();
  finish_with_escape();
  EXPECT_EQ(read_bytes("pliki/data0.map"), saved);
  EXPECT_EQ(std::count_if(views.begin(), views.end(), [](const View& v) { return v.saved_message; }), 0);
  // Every frame with the pointer on Save: the first, two of each press and one of each release.
  EXPECT_EQ(std::count_if(views.begin(), views.end(), [](const View& v) { return v.hint; }), 7);
}

TEST_F(LayoutEditor, SavedLayoutHoldsExactlyThePlacedCellsAndTheMenuOffersItOnItsNextPass) {
  // The menu's second pass sees the press on "Editor"; it is still down for the editor's first poll.
  hold({560, 240}, 1, 2);
  let_go();
  place({13, 14});
  click(right_arrow);
  place({121, 122});
  hold(save_button, 1, 2);
  let_go();
  hold(back_button);
  // Back in the menu: the pointer rests on the saved-layout entry.
  move({560, 270});
  script->escape();
  std::vector<int> entry_three_lit;
  std::vector<bool> confirmation;
  script->on_present = [&](int) {
    const View v = look();
    confirmation.push_back(v.saved_message);
    entry_three_lit.push_back(count_colour(script->screen(), Rgb{200, 200, 120}, 420, 260, 280, 26));
  };
  UserLayoutProbe probe;
  main_menu(probe);
  EXPECT_EQ(read_bytes("pliki/data0.map"), record_of({13, 14, 121, 122}));
  EXPECT_EQ(std::count(confirmation.begin(), confirmation.end(), true), 2);
  ASSERT_GE(entry_three_lit.size(), 3u);
  EXPECT_EQ(entry_three_lit.front(), 0);
  EXPECT_GT(entry_three_lit.back(), 20) << "the menu's first pass after the editor offers the saved layout";
  EXPECT_EQ(script->polls_left(), 0u);
}

// ================================================================================================
// Trying
// ================================================================================================

TEST_F(LayoutEditor, TryWithNoTileDoesNothing) {
  move(try_button);
  hold(try_button, 1, 3);
  let_go();
  watch();
  finish_with_escape();
  ASSERT_EQ(views.size(), 6u) << "every held poll made an editor frame";
  for (const View& v : views) {
    EXPECT_FALSE(v.play_frame);
    EXPECT_FALSE(v.odd_message);
  }
  EXPECT_TRUE(views[2].hint);
  EXPECT_LT(*std::max_element(script->rests.begin(), script->rests.end()), 0.5);
}

// A trial plays the heap on the play screen. These stories need the real play screen: it deals the
// heap again, ends when the board is cleared, and its menu button sends the player to the menu.
class Trial : public LayoutEditor {
 protected:
  // Records the board as the play screen's first frame finds it.
  void watch_trial() {
    script->on_present = [this](int) {
      views.push_back(look());
      if (views.back().play_frame && !board_played) {
        board_played = occupied_cells();
        for (int c : *board_played) faces_played.push_back(cell_face[c]);
      }
    };
  }
  int play_frames() const {
    return static_cast<int>(std::count_if(views.begin(), views.end(), [](const View& v) { return v.play_frame; }));
  }
  // Editor frames presented after the last play frame.
  int editor_frames_after_trial() const {
    const auto last_play = std::find_if(views.rbegin(), views.rend(), [](const View& v) { return v.play_frame; });
    return static_cast<int>(last_play - views.rbegin());
  }
  std::optional<std::set<int>> board_played;
  std::vector<int> faces_played;
};

TEST_F(Trial, PlaysTheHeapAsBuiltHiddenLayersIncludedAndItsMenuButtonLeavesTheEditor) {
  place({0, 2});
  click(right_arrow);
  place({108, 110});
  click(left_arrow);  // two tiles shown, two hidden: an even count, so the trial runs
  hold(try_button);
  move(away, 3);
  hold(play_menu_button, 1, 2);
  let_go(3);
  watch_trial();
  layout_editor();
  ASSERT_TRUE(board_played) << "no play screen was shown";
  EXPECT_EQ(*board_played, (std::set<int>{0, 2, 108, 110}));
  for (int face : faces_played) EXPECT_TRUE(face >= 1 && face <= 28) << face;
  EXPECT_EQ(menu_choice, 0);
  EXPECT_TRUE(occupied_cells().empty());
  EXPECT_EQ(editor_frames_after_trial(), 0) << "the editor leaves at once, without a frame of its own";
}

TEST_F(Trial, AfterTheTrialClearsItsBoardTheEditorIsEmptyWithOneLayer) {
  place({0, 1});
  click(right_arrow);  // two layers shown, the top one empty
  hold(try_button);
  move(away, 2);
  // The two tiles always share a face: take them as a pair, then hold on until the play screen sees
  // the cleared board.
  click(on_play_tile(0));
  hold(on_play_tile(1), 1, 4);
  let_go(3);
  place({5});
  watch_trial();
  finish_with_escape();
  ASSERT_TRUE(board_played) << "no play screen was shown";
  EXPECT_EQ(*board_played, (std::set<int>{0, 1}));
  EXPECT_EQ(std::count(script->rests.begin(), script->rests.end(), 1.5), 1) << "the cleared board's pause";
  EXPECT_EQ(menu_choice, 2);
  EXPECT_EQ(occupied_cells(), (std::set<int>{5})) << "a ground cell takes a tile: one layer shown";
  // Every editor frame after the trial and before the new tile (the last three frames) shows it empty.
  const int after = editor_frames_after_trial();
  ASSERT_GE(after, 4);
  for (size_t frame = views.size() - after; frame < views.size() - 3; ++frame) {
    EXPECT_EQ(views[frame].layers, 1) << frame;
    EXPECT_EQ(views[frame].tiles, 0) << frame;
  }
  EXPECT_EQ(views.back().tiles, 1);
}

TEST_F(Trial, EscapeInATrialEndsTheEditorInTheSameFrameAndTheGameAfterIt) {
  hold({560, 240}, 1, 2);
  let_go();
  place({0, 1});
  hold(try_button);
  move(away, 2);
  script->escape(2);
  watch_trial();
  UserLayoutProbe probe;
  main_menu(probe);
  ASSERT_TRUE(board_played) << "no play screen was shown";
  EXPECT_EQ(editor_frames_after_trial(), 1) << "one editor frame after the trial, then no menu frame";
  EXPECT_EQ(menu_choice, 2);
  EXPECT_TRUE(occupied_cells().empty());
  EXPECT_EQ(script->polls_left(), 0u);
}

// ================================================================================================
// Leaving
// ================================================================================================

TEST_F(LayoutEditor, BackLeavesOnThePrimaryButtonAloneAtTheEndOfItsFrame) {
  place({0});
  click(right_arrow);
  place({108});
  click(left_arrow);  // 108 stays on the board, hidden
  hold(back_button, 2, 2);
  hold(back_button, 3, 2);
  let_go();
  hold(back_button, 1);
  move(away, 5);  // never read: the editor is gone
  watch();
  layout_editor();
  EXPECT_EQ(script->polls_left(), 4u);
  EXPECT_EQ(views.back().layers, 1) << "the frame of the click is presented before leaving";
  EXPECT_EQ(menu_choice, 2);
  EXPECT_EQ(occupied_cells(), (std::set<int>{0, 108}));
}

TEST_F(LayoutEditor, FramesRestTenMillisecondsAndTwentyWithThePointerOnAControl) {
  move(away);
  move(save_button);
  move(left_arrow);  // cannot act with one layer: not a control now
  finish_with_escape();
  // The entry's release wait rests 1 ms per poll; then one rest per frame, two on a control.
  EXPECT_EQ(script->rests, (std::vector<double>{0.001, 0.01, 0.01, 0.01, 0.01, 0.01}));
  EXPECT_EQ(script->presents, 4);
}

TEST_F(LayoutEditor, EscapeLeavesAtTheEndOfTheFrame) {
  place({4});
  hold(on(5));
  script->escape(2);
  watch();
  layout_editor();
  EXPECT_EQ(occupied_cells(), (std::set<int>{4, 5})) << "the frame that saw Escape still did its work";
  EXPECT_EQ(script->polls_left(), 1u);
  EXPECT_EQ(views.back().tiles, 2);
}

}  // namespace
