// The frame shown larger: at twice the size a tile is its region of the finer atlas pixel for pixel,
// and a player's own atlas with no finer picture is enlarged smoothly, not in blocks.
#include <gtest/gtest.h>

#include <allegro5/allegro.h>

#include <cstdint>
#include <vector>

#include "app/desktop/frame_view.h"
#include "app/drawing/canvas.h"
#include "app/drawing/draw.h"
#include "app/drawing/picture_reuse.h"
#include "app/drawing/shown_pictures.h"
#include "app/drawing/window_picture.h"
#include "app/game.h"
#include "board/atlas.h"
#include "board/board.h"
#include "play/play_screen.h"
#include "tests/support/game_fixture.h"

namespace {

struct Rgba {
  int r, g, b, a;
};

Rgba rgba(ALLEGRO_BITMAP* bitmap, int x, int y) {
  unsigned char r, g, b, a;
  al_unmap_rgba(al_get_pixel(bitmap, x, y), &r, &g, &b, &a);
  return {r, g, b, a};
}

class ShownScale : public GameTest {
 protected:
  void TearDown() override {
    GameTest::TearDown();
    set_frame_view(FrameView{});
  }

  // A lone ground tile with this face, drawn as a redrawn play frame draws it, at twice the size.
  static void draw_lone_tile_twice_as_large(int cell, int face) {
    set_frame_view(fit_frame(1600, 1200));
    show_picture_again();
    set_board({cell}, {face});
    menu_choice = 2;
    GameState game;
    draw_backdrop();
    draw_tiles_and_classify(game);
  }

  // What the generator would make: the atlas at twice the size, here with every other opaque pixel
  // inverted, so that a region taken from anything but this picture shows at once.
  static ALLEGRO_BITMAP* finer_test_atlas() {
    const int small_w = al_get_bitmap_width(atlas), small_h = al_get_bitmap_height(atlas);
    const int w = small_w * 2, h = small_h * 2;
    ALLEGRO_BITMAP* finer = al_create_bitmap(w, h);
    al_set_target_bitmap(finer);
    al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_ZERO);
    al_draw_scaled_bitmap(atlas, 0, 0, small_w, small_h, 0, 0, w, h, 0);
    al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_INVERSE_ALPHA);
    al_lock_bitmap(finer, ALLEGRO_PIXEL_FORMAT_ANY, ALLEGRO_LOCK_READWRITE);
    for (int y = 0; y < h; ++y)
      for (int x = (y & 1); x < w; x += 2) {
        const Rgba c = rgba(finer, x, y);
        if (c.a == 255) al_put_pixel(x, y, al_map_rgb(255 - c.r, 255 - c.g, 255 - c.b));
      }
    al_unlock_bitmap(finer);
    return finer;
  }
};

TEST_F(ShownScale, AtTwiceTheSizeATileIsItsFinerAtlasRegionPixelForPixel) {
  ALLEGRO_BITMAP* finer = finer_test_atlas();
  adopt_finer_picture(atlas, 2, finer);
  const int cell = cell_index(0, 4, 5), face = 7;
  draw_lone_tile_twice_as_large(cell, face);
  ASSERT_EQ(al_get_bitmap_width(frame_buffer), 1600);

  const Region body = tile_body, top = face_region(face);
  int compared = 0;
  for (int j = 0; j < body.h * 2; ++j)
    for (int i = 0; i < body.w * 2; ++i) {
      const bool on_face = i < top.w * 2 && j < top.h * 2;
      const Rgba f = on_face ? rgba(finer, top.x * 2 + i, top.y * 2 + j) : Rgba{0, 0, 0, 0};
      const Rgba b = rgba(finer, body.x * 2 + i, body.y * 2 + j);
      // Where the face is opaque it is what shows; where it is clear, the opaque body is.
      const Rgba want = f.a == 255 ? f : b;
      if (!(f.a == 255 || (f.a == 0 && b.a == 255))) continue;
      const Rgba got = rgba(frame_buffer, cell_x[cell] * 2 + i, cell_y[cell] * 2 + j);
      ASSERT_EQ((Rgb{got.r, got.g, got.b}), (Rgb{want.r, want.g, want.b})) << "at tile pixel " << i << ", " << j;
      ++compared;
    }
  // Most of the tile is compared: its body is opaque and its face either opaque or clear.
  EXPECT_GT(compared, body.w * body.h * 4 * 3 / 4);
}

TEST_F(ShownScale, AnAtlasWithNoFinerPictureIsEnlargedSmoothly) {
  // The player's own atlas: face 1 in one-pixel stripes of black and white.
  const Region top = face_region(1);
  al_set_target_bitmap(atlas);
  for (int y = 0; y < top.h; ++y)
    for (int x = 0; x < top.w; ++x) al_put_pixel(top.x + x, y, x % 2 ? al_map_rgb(255, 255, 255) : al_map_rgb(0, 0, 0));
  // It stands in the game folder in place of ours, so our finer atlas no longer belongs to it.
  ASSERT_TRUE(al_save_bitmap("pliki/el2.png", atlas));
  const int cell = cell_index(0, 2, 3);
  draw_lone_tile_twice_as_large(cell, 1);

  // Enlarged in blocks, the stripes would stay black and white; enlarged smoothly, every window pixel
  // inside the face mixes a stripe with its neighbour, a quarter of one and three of the other.
  for (int j = 4; j < top.h * 2 - 4; j += 3)
    for (int i = 4; i < top.w * 2 - 4; ++i) {
      const int grey = rgba(frame_buffer, cell_x[cell] * 2 + i, cell_y[cell] * 2 + j).r;
      ASSERT_TRUE(std::abs(grey - 64) <= 1 || std::abs(grey - 191) <= 1) << grey << " at " << i << ", " << j;
    }
}

// The pictures a scale draws from are made when the view changes. Even when they are gone by the time
// the board is drawn (a new atlas), the batch of tile draws must not make them inside the hold: the
// library, as Debian ships it, checks that no target is set while draws are held. The picture comes
// out the same as when everything was made beforehand.
struct ScaleCase {
  const char* name;
  int width, height;
};

class EveryScale : public ShownScale, public ::testing::WithParamInterface<ScaleCase> {};

uint64_t frame_hash() {
  ALLEGRO_LOCKED_REGION* region = al_lock_bitmap(frame_buffer, ALLEGRO_PIXEL_FORMAT_ABGR_8888, ALLEGRO_LOCK_READONLY);
  uint64_t hash = 1469598103934665603ull;
  for (int y = 0; y < al_get_bitmap_height(frame_buffer); ++y) {
    const auto* row = static_cast<const uint8_t*>(region->data) + y * region->pitch;
    for (int i = 0; i < 4 * al_get_bitmap_width(frame_buffer); ++i) hash = (hash ^ row[i]) * 1099511628211ull;
  }
  al_unlock_bitmap(frame_buffer);
  return hash;
}

TEST_P(EveryScale, TheBoardDrawnRightAfterTheAssetsChangedIsTheBoardDrawnPrepared) {
  set_frame_view(fit_frame(GetParam().width, GetParam().height));
  show_picture_again();
  // A dense heap, so that tiles hide each other's parts at the scales drawn one to one.
  std::vector<int> heap;
  for (int layer = 0; layer < 2; ++layer)
    for (int row = layer; row < board_rows - layer; ++row)
      for (int column = layer; column < board_columns - layer; ++column) heap.push_back(cell_index(layer, row, column));
  set_board(heap);
  menu_choice = 1;
  auto draw_board = [] {
    GameState game;
    draw_backdrop();
    draw_tiles_and_classify(game);
    return frame_hash();
  };
  // Everything made for the scale goes, as when a player's own atlas replaces ours.
  forget_kept_pictures();
  const uint64_t cold = draw_board();
  forget_kept_pictures();
  show_picture_again();
  const uint64_t prepared = draw_board();
  EXPECT_EQ(cold, prepared);
  EXPECT_EQ(al_get_bitmap_width(frame_buffer), frame_view().width);
}

INSTANTIATE_TEST_SUITE_P(Scales, EveryScale,
                         ::testing::Values(ScaleCase{"One", 800, 600}, ScaleCase{"OneAndAHalf", 1200, 900},
                                           ScaleCase{"Two", 1600, 1200}, ScaleCase{"Three", 2400, 1800}),
                         [](const auto& info) { return std::string(info.param.name); });

// A stop that says so at its n-th ask (never, with 0).
int asks_left = 0;
bool stop_at_ask() { return asks_left > 0 && --asks_left == 0; }

// The sharp picture of a new size gives way to a change of the window that comes while it is drawn: a
// remake stopped before, early in or deep into the frame leaves the frame as it was, and the remake that
// follows draws exactly what one never stopped draws; a stopped redraw of the window shows nothing.
TEST_F(ShownScale, ASharpRedrawThatGivesWayLeavesThePicturesAsTheyWere) {
  set_frame_view(fit_frame(800, 600));
  show_picture_again();
  std::vector<int> heap;
  for (int row = 0; row < board_rows; ++row)
    for (int column = 0; column < board_columns; ++column) heap.push_back(cell_index(0, row, column));
  set_board(heap);
  menu_choice = 1;
  GameState game;
  draw_backdrop();
  draw_tiles_and_classify(game);
  paint_frame_buffer();
  const uint64_t small = frame_hash();
  target_screen();
  draw_copy(frame_buffer, true);
  present_screen();
  set_frame_view(fit_frame(1600, 1200));
  ASSERT_TRUE(fit_canvases_to_view(stop_at_ask));
  const uint64_t large = frame_hash();
  for (const int stop_at : {1, 2, 9}) {
    set_frame_view(fit_frame(800, 600));
    ASSERT_TRUE(fit_canvases_to_view());
    ASSERT_EQ(frame_hash(), small);
    set_frame_view(fit_frame(1600, 1200));
    asks_left = stop_at;
    EXPECT_FALSE(fit_canvases_to_view(stop_at_ask)) << "stopped at ask " << stop_at;
    EXPECT_EQ(al_get_bitmap_width(frame_buffer), 800) << "stopped at ask " << stop_at;
    EXPECT_EQ(frame_hash(), small) << "stopped at ask " << stop_at;
    asks_left = 0;
    EXPECT_TRUE(fit_canvases_to_view(stop_at_ask));
    EXPECT_EQ(frame_hash(), large) << "stopped at ask " << stop_at;
  }
  const int presents = script->presents;
  asks_left = 1;
  EXPECT_FALSE(present_last_picture_again(stop_at_ask));
  EXPECT_EQ(script->presents, presents);
  asks_left = 0;
  EXPECT_TRUE(present_last_picture_again(stop_at_ask));
  EXPECT_EQ(script->presents, presents + 1);
}

}  // namespace
