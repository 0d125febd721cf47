// The window's side of the frame: the scale it opens at, and where a window position lands in the frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/desktop/frame_view.h"
#include "app/desktop/window_size.h"
#include "app/screens.h"
#include "board/board.h"
#include "board/rules.h"
#include "editor/editor_rules.h"
#include "play/play_screen.h"

std::ostream& operator<<(std::ostream& out, const FramePoint& point) {
  return out << "(" << point.x << ", " << point.y << ")";
}

namespace {

struct ScaleCase {
  const char* gdk_scale;
  const char* xft_dpi;
  int work_width, work_height;
  double scale;
};

TEST(OpeningScale, DesktopScaleThenDpiThenOneLoweredByHalvesToFit) {
  const ScaleCase cases[] = {
      // GDK_SCALE wins when it is a whole number of 1 or more.
      {"2", "96", 4000, 3000, 2},
      {"3", nullptr, 4000, 3000, 3},
      {"1", "192", 4000, 3000, 1},
      // Anything else falls through to Xft.dpi, rounded down to a half.
      {"1.5", "144", 4000, 3000, 1.5},
      {"0", "192", 4000, 3000, 2},
      {"-2", nullptr, 4000, 3000, 1},
      {"2x", nullptr, 4000, 3000, 1},
      {"", "192", 4000, 3000, 2},
      {nullptr, "191", 4000, 3000, 1.5},
      {nullptr, "143.9", 4000, 3000, 1},
      {nullptr, "120", 4000, 3000, 1},
      {nullptr, "288", 4000, 3000, 3},
      {nullptr, "72", 4000, 3000, 1},
      {nullptr, "lots", 4000, 3000, 1},
      {nullptr, nullptr, 4000, 3000, 1},
      // Lowered by halves until 800s x 600s fits the work area, never below 1.
      {"2", nullptr, 1600, 1200, 2},
      {"2", nullptr, 1599, 1200, 1.5},
      {"2", nullptr, 1920, 1050, 1.5},
      {"3", nullptr, 1920, 1080, 1.5},
      {"2", nullptr, 1024, 768, 1},
      {"2", nullptr, 640, 480, 1},
      {nullptr, "192", 2048, 1536, 2},
      // An unknown work area lowers nothing.
      {"2", nullptr, 0, 0, 2},
  };
  for (const auto& c : cases)
    EXPECT_EQ(opening_scale(c.gdk_scale, c.xft_dpi, c.work_width, c.work_height), c.scale)
        << "GDK_SCALE " << (c.gdk_scale ? c.gdk_scale : "unset") << ", Xft.dpi " << (c.xft_dpi ? c.xft_dpi : "unset")
        << ", work area " << c.work_width << "x" << c.work_height;
}

// --- The pointer ---------------------------------------------------------------------------------

struct ViewCase {
  const char* name;
  int window_width, window_height;
};

// Scale 1, 1.5 and 2, windows resized wider and taller than 4:3, and a full screen of 16:9.
const ViewCase views[] = {
    {"1x", 800, 600},   {"1.5x", 1200, 900},         {"2x", 1600, 1200},     {"wide", 1000, 600},
    {"tall", 800, 700}, {"full screen", 1920, 1080}, {"smallest", 400, 300},
};

struct PointCase {
  const char* view;
  int window_x, window_y;
  FramePoint frame;
};

TEST(PointerInFrame, MarginsEdgesAndRounding) {
  const PointCase cases[] = {
      {"1x", 0, 0, {0, 0}},
      {"1x", 799, 599, {799, 599}},
      {"1x", 800, 300, outside_frame},
      {"1x", -1, 300, outside_frame},
      // A window pixel belongs to the frame pixel its centre falls in. At 1.5 the centre of window
      // pixel 1 (1.5) lies exactly on frame pixel 1's left edge and belongs to it; pixels 1 and 2
      // both show frame pixel 1, pixel 3 (3.5 / 1.5 = 2.33) frame pixel 2.
      {"1.5x", 0, 0, {0, 0}},
      {"1.5x", 1, 2, {1, 1}},
      {"1.5x", 3, 3, {2, 2}},
      {"1.5x", 1199, 899, {799, 599}},
      {"2x", 1, 1, {0, 0}},
      {"2x", 2, 3, {1, 1}},
      {"2x", 1599, 1199, {799, 599}},
      // 1000x600: a 100-pixel margin left and right.
      {"wide", 99, 300, outside_frame},
      {"wide", 100, 300, {0, 300}},
      {"wide", 899, 300, {799, 300}},
      {"wide", 900, 300, outside_frame},
      // 800x700: 50 pixels above and below.
      {"tall", 400, 49, outside_frame},
      {"tall", 400, 50, {400, 0}},
      {"tall", 400, 649, {400, 599}},
      {"tall", 400, 650, outside_frame},
      // 1920x1080 at 1.8: 1440 wide, 240 on either side.
      {"full screen", 239, 540, outside_frame},
      {"full screen", 240, 0, {0, 0}},
      {"full screen", 1679, 1079, {799, 599}},
      {"full screen", 1680, 540, outside_frame},
      {"smallest", 0, 0, {1, 1}},
      {"smallest", 399, 299, {799, 599}},
  };
  for (const auto& c : cases) {
    const ViewCase& view = *std::find_if(std::begin(views), std::end(views),
                                         [&](const ViewCase& v) { return std::string(v.name) == c.view; });
    EXPECT_EQ(pointer_in_frame(fit_frame(view.window_width, view.window_height), c.window_x, c.window_y), c.frame)
        << c.view << " at (" << c.window_x << ", " << c.window_y << ")";
  }
}

// The window position where a frame point is shown: the middle of the window pixels it covers.
int shown_at(double frame_coordinate, int offset, double scale) {
  return offset + static_cast<int>(std::floor(frame_coordinate * scale));
}

TEST(PointerInFrame, ATileCentreAsShownLandsInThatTileAtEverySize) {
  compute_cell_positions();
  for (const ViewCase& v : views) {
    const FrameView view = fit_frame(v.window_width, v.window_height);
    for (const int cell : {0, 11, 53, 96, 107, 108 + 60, 5 * 108 + 40, 6 * 108 + 107}) {
      const int x = shown_at(cell_x[cell] + 30, view.left, view.scale);
      const int y = shown_at(cell_y[cell] + 22.5, view.top, view.scale);
      const FramePoint point = pointer_in_frame(view, x, y);
      EXPECT_TRUE(pointer_on_tile(cell, point.x, point.y)) << v.name << ": cell " << cell << " shown at (" << x << ", "
                                                           << y << ") maps to (" << point.x << ", " << point.y << ")";
    }
  }
}

// A click over a margin is handed to the screens as outside_frame: check against every hit test the
// screens make that it hits nothing, with every tile on the board and the widest menu texts.
TEST(PointerInFrame, TheMarginPointIsOutsideEveryHitArea) {
  compute_cell_positions();
  std::fill(std::begin(cell_occupied), std::end(cell_occupied), 1);
  const auto [x, y] = outside_frame;
  for (int entry = 1; entry <= 5; ++entry)
    for (const int width : {0, 100, 800, 2000}) EXPECT_FALSE(in_menu_entry_box(width, entry, x, y)) << entry;
  for (int cell = 0; cell < cell_count; ++cell) EXPECT_FALSE(pointer_on_tile(cell, x, y)) << cell;
  EXPECT_EQ(toolbar_button_at(x, y), no_button);
  for (int layers = 1; layers <= editor_max_layers; ++layers) {
    EXPECT_EQ(hovered_candidate(layers, x, y), -1) << layers;
    EXPECT_EQ(layer_arrow_at(x, y, layers, 10), Control::none) << layers;
  }
  EXPECT_EQ(toolbar_control_at(x, y), Control::none);
  std::fill(std::begin(cell_occupied), std::end(cell_occupied), 0);
}

}  // namespace
