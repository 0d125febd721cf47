// The window's side of the frame: the scale it opens at, and where a window position lands in the frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "app/desktop/frame_view.h"
#include "app/desktop/window_size.h"
#include "app/drawing/canvas.h"
#include "app/drawing/draw.h"
#include "app/game.h"
#include "app/screens.h"
#include "board/board.h"
#include "board/rules.h"
#include "editor/editor_rules.h"
#include "play/play_screen.h"
#include "tests/support/game_fixture.h"

std::ostream& operator<<(std::ostream& out, const FramePoint& point) {
  return out << "(" << point.x << ", " << point.y << ")";
}

std::ostream& operator<<(std::ostream& out, const DesktopSettings& s) {
  return out << "{factor " << s.window_scaling_factor << ", dpi*1024 " << s.xft_dpi_1024 << "}";
}

namespace {

struct ScaleCase {
  const char* gdk_scale;
  DesktopSettings settings;
  const char* xft_dpi;
  int room_width, room_height;
  double scale;
};

TEST(OpeningScale, DesktopScaleThenSettingsThenDpiThenOneLoweredByHalvesToFit) {
  const DesktopSettings none{};
  const ScaleCase cases[] = {
      // GDK_SCALE wins when it is a whole number of 1 or more.
      {"2", none, "96", 4000, 3000, 2},
      {"3", none, nullptr, 4000, 3000, 3},
      {"1", none, "192", 4000, 3000, 1},
      {"1", {2, 192 * 1024}, nullptr, 4000, 3000, 1},
      // Anything else falls through to Xft.dpi, rounded down to a half.
      {"1.5", none, "144", 4000, 3000, 1.5},
      {"0", none, "192", 4000, 3000, 2},
      {"-2", none, nullptr, 4000, 3000, 1},
      {"2x", none, nullptr, 4000, 3000, 1},
      {"", none, "192", 4000, 3000, 2},
      {nullptr, none, "191", 4000, 3000, 1.5},
      {nullptr, none, "143.9", 4000, 3000, 1},
      {nullptr, none, "120", 4000, 3000, 1},
      {nullptr, none, "288", 4000, 3000, 3},
      {nullptr, none, "72", 4000, 3000, 1},
      {nullptr, none, "lots", 4000, 3000, 1},
      {nullptr, none, nullptr, 4000, 3000, 1},
      // An XSETTINGS manager comes between the two: its factor, then its Xft/DPI, both above the resource.
      {nullptr, {2, 0}, "96", 4000, 3000, 2},
      {nullptr, {3, 96 * 1024}, nullptr, 4000, 3000, 3},
      {nullptr, {0, 144 * 1024}, "192", 4000, 3000, 1.5},
      {nullptr, {1, 192 * 1024}, nullptr, 4000, 3000, 2},
      {nullptr, {1, 0}, "192", 4000, 3000, 1},
      {nullptr, {0, 96 * 1024}, "192", 4000, 3000, 1},
      {nullptr, {0, 72 * 1024}, nullptr, 4000, 3000, 1},
      {"", {2, 0}, nullptr, 4000, 3000, 2},
      // Lowered by halves until 800s x 600s fits the room (the work area less the frame), never below 1.
      {"2", none, nullptr, 1600, 1200, 2},
      {"2", none, nullptr, 1599, 1200, 1.5},
      {"2", none, nullptr, 1920, 1050, 1.5},
      {"3", none, nullptr, 1920, 1080, 1.5},
      {"2", none, nullptr, 1024, 768, 1},
      {"2", none, nullptr, 640, 480, 1},
      {nullptr, none, "192", 2048, 1536, 2},
      {nullptr, {2, 0}, nullptr, 1918, 1179, 1.5},
      // An unknown room lowers nothing.
      {"2", none, nullptr, 0, 0, 2},
  };
  for (const auto& c : cases)
    EXPECT_EQ(opening_scale({c.gdk_scale, c.settings, c.xft_dpi}, c.room_width, c.room_height), c.scale)
        << "GDK_SCALE " << (c.gdk_scale ? c.gdk_scale : "unset") << ", XSETTINGS factor "
        << c.settings.window_scaling_factor << " and dpi " << c.settings.xft_dpi_1024 / 1024.0 << ", Xft.dpi "
        << (c.xft_dpi ? c.xft_dpi : "unset") << ", room " << c.room_width << "x" << c.room_height;
}

// --- The XSETTINGS byte format ------------------------------------------------------------------

// Builds an _XSETTINGS_SETTINGS property in either byte order.
class SettingsBytes {
 public:
  explicit SettingsBytes(bool most_significant_first) : msb_(most_significant_first) {
    bytes_ = {static_cast<unsigned char>(msb_ ? 1 : 0), 0, 0, 0};
    card(4, 7);  // serial
    card(4, 0);  // count, filled in by each setting
  }
  SettingsBytes& number(const std::string& name, std::int32_t value) {
    head(0, name);
    card(4, static_cast<std::uint32_t>(value));
    return counted();
  }
  SettingsBytes& text(const std::string& name, const std::string& value) {
    head(1, name);
    card(4, static_cast<std::uint32_t>(value.size()));
    padded(value);
    return counted();
  }
  SettingsBytes& colour(const std::string& name) {
    head(2, name);
    for (int i = 0; i < 4; ++i) card(2, 0xffff);
    return counted();
  }
  std::vector<unsigned char> bytes() const { return bytes_; }

 private:
  void card(int width, std::uint32_t value) {
    for (int i = 0; i < width; ++i) {
      const int shift = 8 * (msb_ ? width - 1 - i : i);
      bytes_.push_back(static_cast<unsigned char>(value >> shift));
    }
  }
  void padded(const std::string& text) {
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    while (bytes_.size() % 4) bytes_.push_back(0);
  }
  void head(unsigned char type, const std::string& name) {
    bytes_.push_back(type);
    bytes_.push_back(0);
    card(2, static_cast<std::uint32_t>(name.size()));
    padded(name);
    card(4, 3);  // last changed
  }
  SettingsBytes& counted() {
    ++count_;
    const std::size_t at = 8;
    for (int i = 0; i < 4; ++i) bytes_[at + i] = static_cast<unsigned char>(count_ >> (8 * (msb_ ? 3 - i : i)));
    return *this;
  }
  bool msb_;
  std::uint32_t count_ = 0;
  std::vector<unsigned char> bytes_;
};

TEST(DesktopSettingsBytes, BothByteOrdersEveryValueTypeAndCutShort) {
  for (const bool msb : {false, true}) {
    SCOPED_TRACE(msb ? "most significant byte first" : "least significant byte first");
    // A desktop's usual mixture: strings, colours and numbers around the two we read.
    const std::vector<unsigned char> full = SettingsBytes(msb)
                                                .text("Net/ThemeName", "Plain")
                                                .number("Gdk/WindowScalingFactor", 2)
                                                .colour("Gtk/Colour")
                                                .text("Gtk/FontName", "Sans 10")
                                                .number("Xft/DPI", 196608)
                                                .number("Xft/Antialias", 1)
                                                .bytes();
    EXPECT_EQ(read_desktop_settings(full.data(), full.size()), (DesktopSettings{2, 196608}));
    // Cut anywhere, what came whole before the cut still counts, nothing half read does, and nothing
    // is read past the end (the sanitizer build sees to that).
    // A setting is 4 bytes of type and name length, its padded name, 4 of serial, and its value: a
    // number 4, a colour 8, a string 4 and the padded text. The header is 12.
    const std::size_t factor_ends = 12 + (4 + 16 + 4 + 4 + 8) + (4 + 24 + 4 + 4);
    const std::size_t dpi_ends = factor_ends + (4 + 12 + 4 + 8) + (4 + 12 + 4 + 4 + 8) + (4 + 8 + 4 + 4);
    ASSERT_EQ(full.size(), dpi_ends + (4 + 16 + 4 + 4));
    for (std::size_t size = 0; size < full.size(); ++size) {
      const std::vector<unsigned char> cut(full.begin(), full.begin() + static_cast<long>(size));
      const DesktopSettings want{size >= factor_ends ? 2 : 0, size >= dpi_ends ? 196608 : 0};
      EXPECT_EQ(read_desktop_settings(cut.data(), cut.size()), want) << "cut at " << size;
    }
    const struct {
      const char* what;
      std::vector<unsigned char> bytes;
      DesktopSettings read;
    } cases[] = {
        {"nothing", SettingsBytes(msb).bytes(), {}},
        {"only the DPI", SettingsBytes(msb).number("Xft/DPI", 147456).bytes(), {0, 147456}},
        {"a name that only begins alike", SettingsBytes(msb).number("Xft/DPIx", 147456).bytes(), {}},
        {"a name three bytes long, padded",
         SettingsBytes(msb).number("Abc", 5).number("Xft/DPI", 98304).bytes(),
         {0, 98304}},
        {"a negative value means nothing", SettingsBytes(msb).number("Gdk/WindowScalingFactor", -2).bytes(), {}},
        {"a scale given as a string is no number", SettingsBytes(msb).text("Gdk/WindowScalingFactor", "2").bytes(), {}},
    };
    for (const auto& c : cases) EXPECT_EQ(read_desktop_settings(c.bytes.data(), c.bytes.size()), c.read) << c.what;
  }
  // A byte order other than 0 or 1, an unknown setting type, a string longer than the property.
  std::vector<unsigned char> bad = SettingsBytes(false).number("Xft/DPI", 98304).bytes();
  bad[0] = 2;
  EXPECT_EQ(read_desktop_settings(bad.data(), bad.size()), DesktopSettings{});
  std::vector<unsigned char> odd_type = SettingsBytes(false).number("Xft/DPI", 98304).bytes();
  odd_type[12] = 9;
  EXPECT_EQ(read_desktop_settings(odd_type.data(), odd_type.size()), DesktopSettings{});
  std::vector<unsigned char> long_text =
      SettingsBytes(false).text("Net/ThemeName", "Plain").number("Xft/DPI", 98304).bytes();
  long_text[12 + 4 + 16 + 4] = 0xff;  // the string's length, least significant byte first
  long_text[12 + 4 + 16 + 4 + 3] = 0x7f;
  EXPECT_EQ(read_desktop_settings(long_text.data(), long_text.size()), DesktopSettings{});
  EXPECT_EQ(read_desktop_settings(nullptr, 0), DesktopSettings{});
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
      // A window pixel answers for the frame pixel drawn over it. At 1.5 frame pixel 1's left edge
      // (1.5) is drawn at window pixel 2, so pixels 0 and 1 show frame pixel 0, pixel 2 frame pixel 1
      // and pixel 3 (edge 3) frame pixel 2.
      {"1.5x", 0, 0, {0, 0}},
      {"1.5x", 1, 2, {0, 1}},
      {"1.5x", 3, 3, {2, 2}},
      // Where a player saw the pointer answer for a neighbour: frame pixel 295 starts at 442.5, drawn
      // from 443, so x = 442 still shows 294; row 9 starts at 13.5, so y = 13 still shows row 8.
      {"1.5x", 442, 13, {294, 8}},
      {"1.5x", 441, 12, {294, 8}},
      {"1.5x", 616, 300, {410, 200}},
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
      {"smallest", 0, 0, {0, 0}},
      {"smallest", 1, 1, {2, 2}},
      // At half the size frame pixel 799 begins and ends at 399.5, drawn from 400 to 400: nothing of it
      // shows, and the last window pixel answers for 798.
      {"smallest", 399, 299, {798, 598}},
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

// Every window pixel along a row and a column, drawn: the frame's odd columns and rows in white on
// black, as the drawing puts regions at this scale. Each window pixel must answer for the frame pixel
// whose colour it shows.
class PointerOverDrawnPixels : public GameTest {
 protected:
  void TearDown() override {
    GameTest::TearDown();
    set_frame_view(FrameView{});
  }
};

TEST_F(PointerOverDrawnPixels, EveryWindowPixelAnswersForTheFramePixelItShows) {
  ALLEGRO_BITMAP* white = al_create_bitmap(frame_width, frame_height);
  al_set_target_bitmap(white);
  al_clear_to_color(al_map_rgb(255, 255, 255));
  for (const int window_width : {1000, 1200, 1400, 800, 1600, 1100}) {
    const FrameView view = fit_frame(window_width, window_width * 3 / 4);
    set_frame_view(view);
    show_picture_again();
    al_set_target_bitmap(frame_buffer);
    draw_clear(al_map_rgb(0, 0, 0));
    for (int x = 1; x < frame_width; x += 2) draw_region(white, Region{0, 0, 1, 2}, static_cast<float>(x), 100);
    for (int y = 1; y < frame_height; y += 2) draw_region(white, Region{0, 0, 2, 1}, 300, static_cast<float>(y));
    ASSERT_EQ(al_get_bitmap_width(frame_buffer), view.width);
    paint_frame_buffer();
    const auto shows_white = [](int x, int y) {
      unsigned char r, g, b;
      al_unmap_rgb(al_get_pixel(frame_buffer, x, y), &r, &g, &b);
      return r > 127;
    };
    // The first window row of frame row 100, and the first window column of frame column 300.
    const int row = frame_edge_in_window(100, view.scale), column = frame_edge_in_window(300, view.scale);
    for (int x = 0; x < view.width; ++x) {
      const FramePoint point = pointer_in_frame(view, view.left + x, view.top + row);
      ASSERT_EQ(point.y, 100) << "scale " << view.scale << ", x " << x;
      ASSERT_EQ(point.x % 2 == 1, shows_white(x, row))
          << "scale " << view.scale << ": window x " << x << " answers for frame x " << point.x;
    }
    for (int y = 0; y < view.height; ++y) {
      const FramePoint point = pointer_in_frame(view, view.left + column, view.top + y);
      ASSERT_EQ(point.x, 300) << "scale " << view.scale << ", y " << y;
      ASSERT_EQ(point.y % 2 == 1, shows_white(column, y))
          << "scale " << view.scale << ": window y " << y << " answers for frame y " << point.y;
    }
  }
  al_destroy_bitmap(white);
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
