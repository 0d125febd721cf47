// The generated assets: the atlas map, transparency, faces a player tells apart, readable texts and sound.
#include <gtest/gtest.h>

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/assets/handles.h"
#include "board/atlas.h"
#include "tests/support/game_fixture.h"

namespace {

namespace fs = std::filesystem;

const fs::path asset_dir = ORVESSA_ASSET_DIR;
constexpr int faces = 28;

// ---------------------------------------------------------------- pictures as the game loads them

struct Rgba {
  double r, g, b, a;  // 0..255, colour premultiplied by alpha, as Allegro loads a picture
};

// A picture read back into plain memory; the game's loader premultiplies alpha, and so does this one.
class Picture {
 public:
  explicit Picture(const fs::path& file) {
    start_allegro_headless();
    ALLEGRO_STATE state;
    al_store_state(&state, ALLEGRO_STATE_NEW_BITMAP_PARAMETERS);
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    ALLEGRO_BITMAP* bitmap = al_load_bitmap(file.string().c_str());
    al_restore_state(&state);
    if (!bitmap) throw std::runtime_error("cannot load " + file.string());
    width = al_get_bitmap_width(bitmap);
    height = al_get_bitmap_height(bitmap);
    bytes.resize(static_cast<size_t>(width) * height * 4);
    ALLEGRO_LOCKED_REGION* r = al_lock_bitmap(bitmap, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_READONLY);
    for (int y = 0; y < height; ++y)
      std::copy_n(static_cast<const uint8_t*>(r->data) + y * r->pitch, width * 4, bytes.begin() + y * width * 4);
    al_unlock_bitmap(bitmap);
    al_destroy_bitmap(bitmap);
  }
  Rgba at(int x, int y) const {
    const uint8_t* p = &bytes[(static_cast<size_t>(y) * width + x) * 4];
    return {double(p[0]), double(p[1]), double(p[2]), double(p[3])};
  }
  int width = 0, height = 0;
  std::vector<uint8_t> bytes;
};

const Picture& atlas_picture() {
  static const Picture picture(asset_dir / "el2.png");
  return picture;
}

const Picture& background_picture() {
  static const Picture picture(asset_dir / "tlo2.jpg");
  return picture;
}

// The finer atlases and backgrounds (el2@2x.png...), as the game loads them.
const Picture& finer_picture(const std::string& name) {
  static std::map<std::string, Picture> loaded;
  auto found = loaded.find(name);
  if (found == loaded.end()) found = loaded.emplace(name, Picture(asset_dir / name)).first;
  return found->second;
}

// Relative luminance of an sRGB colour (0..255 channels), as the usual contrast ratio defines it.
double luminance(double r, double g, double b) {
  auto lin = [](double c) {
    c /= 255;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}

double contrast(double l1, double l2) { return (std::max(l1, l2) + 0.05) / (std::min(l1, l2) + 0.05); }

// ---------------------------------------------------------------- the map of the atlas

struct NamedRegion {
  const char* name;
  Region region;
};

// Every region of the atlas the screens draw, faces included.
std::vector<NamedRegion> atlas_regions() {
  std::vector<NamedRegion> regions = {{"tile_body", tile_body},
                                      {"tile_body_selected", tile_body_selected},
                                      {"hint_mark", hint_mark},
                                      {"editor_tile", editor_tile},
                                      {"slot_frame", slot_frame},
                                      {"alert_icon", alert_icon},
                                      {"layer_control_strip", layer_control_strip},
                                      {"layer_arrow_left_lit", layer_arrow_left_lit},
                                      {"layer_arrow_right_lit", layer_arrow_right_lit},
                                      {"play_toolbar_strip", play_toolbar_strip},
                                      {"blank_button", blank_button},
                                      {"button_glow", button_glow},
                                      {"button_glow_small", button_glow_small},
                                      {"title_banner", title_banner},
                                      {"menu_picture", menu_picture}};
  for (int k = 1; k <= faces; ++k) regions.push_back({"face", face_region(k)});
  return regions;
}

TEST(AtlasMap, EveryRegionLiesInsideItsPicture) {
  const Picture& a = atlas_picture();
  EXPECT_GE(a.width, atlas_min_width);
  EXPECT_GE(a.height, atlas_min_height);
  for (const auto& [name, r] : atlas_regions()) {
    EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= a.width && r.y + r.h <= a.height)
        << name << " (" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << ") leaves the " << a.width << "x"
        << a.height << " atlas";
  }
  const Picture& b = background_picture();
  EXPECT_EQ(b.width, background_width);
  EXPECT_EQ(b.height, background_height);
  for (const auto& [name, r] : {NamedRegion{"backdrop_corner", backdrop_corner},
                                NamedRegion{"panel_patch", panel_patch}, NamedRegion{"veil_patch", veil_patch}})
    EXPECT_TRUE(r.x + r.w <= b.width && r.y + r.h <= b.height) << name << " leaves the background";
}

// ---------------------------------------------------------------- transparency

TEST(Transparency, MagentaBecomesAHoleAndNearMagentaStays) {
  start_allegro_headless();
  // A two-pixel fixture written and read back the way the game reads the atlas.
  const fs::path file =
      fs::temp_directory_path() / ("orvessa-magenta-" + std::to_string(std::random_device{}()) + ".png");
  ALLEGRO_STATE state;
  al_store_state(&state, ALLEGRO_STATE_NEW_BITMAP_PARAMETERS | ALLEGRO_STATE_TARGET_BITMAP);
  al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
  ALLEGRO_BITMAP* fixture = al_create_bitmap(2, 1);
  al_set_target_bitmap(fixture);
  al_put_pixel(0, 0, al_map_rgb(255, 0, 255));
  al_put_pixel(1, 0, al_map_rgb(254, 0, 255));
  ASSERT_TRUE(al_save_bitmap(file.string().c_str(), fixture));
  al_destroy_bitmap(fixture);
  ALLEGRO_BITMAP* loaded = al_load_bitmap(file.string().c_str());
  ASSERT_NE(loaded, nullptr);
  al_convert_mask_to_alpha(loaded, al_map_rgb(255, 0, 255));
  unsigned char r, g, b, a;
  al_unmap_rgba(al_get_pixel(loaded, 0, 0), &r, &g, &b, &a);
  EXPECT_EQ(a, 0) << "magenta must vanish";
  al_unmap_rgba(al_get_pixel(loaded, 1, 0), &r, &g, &b, &a);
  EXPECT_EQ(a, 255);
  EXPECT_EQ(r, 254);
  EXPECT_EQ(b, 255);
  al_destroy_bitmap(loaded);
  al_restore_state(&state);
  fs::remove(file);
}

TEST(Transparency, AtlasesHaveNoStrayMagenta) {
  // Our pictures use the alpha channel; an opaque magenta pixel would become a hole at start-up.
  for (const Picture* a : {&atlas_picture(), &finer_picture("el2@2x.png"), &finer_picture("el2@3x.png")}) {
    int stray = 0;
    for (int y = 0; y < a->height; ++y)
      for (int x = 0; x < a->width; ++x) {
        const Rgba p = a->at(x, y);
        if (p.a == 255 && p.r == 255 && p.g == 0 && p.b == 255) ++stray;
      }
    EXPECT_EQ(stray, 0) << a->width << " pixels wide";
  }
}

// ---------------------------------------------------------------- faces

constexpr int face_pixels = face_width * face_height;
// Where a face is drawn it lies over the tile's plain top; the grey comparison looks at it there.
struct FaceView {
  std::vector<bool> opaque;  // alpha of at least one half
  std::vector<double> grey;  // luma of face over tile top, averaged in 3x3 blocks
  int area = 0;
};

FaceView view_face(int kind) {
  const Picture& a = atlas_picture();
  const Region f = face_region(kind);
  FaceView v;
  v.opaque.resize(face_pixels);
  v.grey.assign((face_width / 3) * (face_height / 3), 0.0);
  for (int y = 0; y < face_height; ++y)
    for (int x = 0; x < face_width; ++x) {
      const Rgba p = a.at(f.x + x, f.y + y), t = a.at(tile_body.x + x, tile_body.y + y);
      const double k = 1 - p.a / 255;
      const double luma = 0.299 * (p.r + t.r * k) + 0.587 * (p.g + t.g * k) + 0.114 * (p.b + t.b * k);
      v.opaque[y * face_width + x] = p.a >= 128;
      v.area += p.a >= 128;
      v.grey[(y / 3) * (face_width / 3) + x / 3] += luma / 9;
    }
  return v;
}

// Two measures, both on the pictures as the game shows them:
//  - silhouettes: the opaque pixels of two faces differ in at least 15 % of the 60x45 slot (405 pixels), so
//    their shapes differ, whatever their colours;
//  - tone: seen in grey, as by a player who does not tell the two colours apart, the faces over the tile's
//    top differ on average by at least 15 of 255 grey levels, measured on 3x3 blocks so that a glance (which
//    blurs fine lines) still sees it. A pair could pass the first test with a shape drawn in a colour as
//    light as the tile, which the second one catches: 15 levels is a 15 % silhouette difference at the
//    100-level contrast between our inks and the ivory top.
TEST(Faces, EveryTwoDifferInSilhouetteAndInGrey) {
  std::vector<FaceView> views;
  for (int k = 1; k <= faces; ++k) views.push_back(view_face(k));
  const int min_mask_difference = face_pixels * 15 / 100;
  for (int i = 0; i < faces; ++i)
    for (int j = i + 1; j < faces; ++j) {
      int differ = 0;
      for (int p = 0; p < face_pixels; ++p) differ += views[i].opaque[p] != views[j].opaque[p];
      EXPECT_GE(differ, min_mask_difference) << "faces " << i + 1 << " and " << j + 1 << " have near-equal outlines";
      double grey = 0;
      for (size_t b = 0; b < views[i].grey.size(); ++b) grey += std::fabs(views[i].grey[b] - views[j].grey[b]);
      grey /= static_cast<double>(views[i].grey.size());
      EXPECT_GE(grey, 15.0) << "faces " << i + 1 << " and " << j + 1 << " look alike in grey";
    }
}

TEST(Faces, EachLeavesAClearMarginForTheTopAndTheSelection) {
  // The selection ring and the hint show in the outer pixels of the top, so no face may cover them.
  const Picture& a = atlas_picture();
  constexpr int margin = 3;
  for (int k = 1; k <= faces; ++k) {
    const Region f = face_region(k);
    int covered = 0;
    for (int y = 0; y < face_height; ++y)
      for (int x = 0; x < face_width; ++x) {
        const bool in_margin = x < margin || y < margin || x >= face_width - margin || y >= face_height - margin;
        if (in_margin && a.at(f.x + x, f.y + y).a > 0) ++covered;
      }
    EXPECT_EQ(covered, 0) << "face " << k << " reaches into its margin";
    EXPECT_GT(view_face(k).area, face_pixels / 6) << "face " << k << " is too small to read at a glance";
  }
}

// ---------------------------------------------------------------- tiles

double mean_luma(const Picture& p, int x0, int y0, int w, int h) {
  double sum = 0;
  int n = 0;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) {
      const Rgba c = p.at(x, y);
      if (c.a < 255) continue;
      sum += 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
      ++n;
    }
  return n ? sum / n : -1;
}

TEST(Tiles, BodiesReadAsBlocksLitFromTheUpperLeft) {
  const Picture& a = atlas_picture();
  for (const Region body : {tile_body, tile_body_selected}) {
    const double top = mean_luma(a, body.x + 4, body.y + 4, 52, 37);
    const double right = mean_luma(a, body.x + 61, body.y + 12, 6, 30);
    const double bottom = mean_luma(a, body.x + 12, body.y + 46, 44, 6);
    EXPECT_GT(top, right) << "the right edge must be in shade";
    EXPECT_GT(right, bottom) << "the bottom edge is further from the light than the right one";
    // The corners outside the block stay clear, so a neighbour's edge shows through there.
    EXPECT_EQ(a.at(body.x + 66, body.y + 1).a, 0);
    EXPECT_EQ(a.at(body.x + 1, body.y + 51).a, 0);
    // The top is solid, so the layer below never shows through it.
    int see_through = 0;
    for (int y = 2; y < 43; ++y)
      for (int x = 2; x < 58; ++x) see_through += a.at(body.x + x, body.y + y).a < 255;
    EXPECT_EQ(see_through, 0);
  }
}

// A body is its top swept down and right to the edge's full depth, so its outline is the top's outline
// turned half a turn about the middle: the far corners must be as full as the near ones. (A sweep that
// stopped a twentieth of a pixel short left the far corners thinner.)
TEST(Tiles, BodySilhouetteReachesTheFullDepthOfTheEdge) {
  const Picture& a = atlas_picture();
  for (const Region body : {tile_body, tile_body_selected}) {
    int unlike = 0;
    for (int y = 0; y < body.h; ++y)
      for (int x = 0; x < body.w; ++x)
        unlike += a.at(body.x + x, body.y + y).a != a.at(body.x + body.w - 1 - x, body.y + body.h - 1 - y).a;
    EXPECT_EQ(unlike, 0) << "pixels whose opacity differs from their half-turn twin";
  }
}

double mean_colour_distance(const Picture& p, Region one, Region other, bool (*where)(int x, int y)) {
  double sum = 0;
  int n = 0;
  for (int y = 0; y < one.h; ++y)
    for (int x = 0; x < one.w; ++x) {
      if (!where(x, y)) continue;
      const Rgba c = p.at(one.x + x, one.y + y), d = p.at(other.x + x, other.y + y);
      if (c.a < 255 || d.a < 255) continue;
      sum += std::sqrt((c.r - d.r) * (c.r - d.r) + (c.g - d.g) * (c.g - d.g) + (c.b - d.b) * (c.b - d.b));
      ++n;
    }
  return n ? sum / n : 0;
}

TEST(Tiles, SelectionIsUnmistakableOnTheEdgesAndAroundTheFace) {
  const Picture& a = atlas_picture();
  // Around a face: the top's outer 3-pixel ring, which no face covers. On the edges: the 8-pixel sides.
  auto ring = [](int x, int y) { return x < 60 && y < 45 && (x < 3 || y < 3 || x >= 57 || y >= 42); };
  auto edges = [](int x, int y) { return x >= 60 || y >= 45; };
  EXPECT_GT(mean_colour_distance(a, tile_body_selected, tile_body, ring), 80.0);
  EXPECT_GT(mean_colour_distance(a, tile_body_selected, tile_body, edges), 60.0);
  // The hint mark is the selected top: between the ring and a face it must differ from a plain top too.
  auto between = [](int x, int y) { return x >= 3 && y >= 3 && x < 57 && y < 42; };
  EXPECT_GT(mean_colour_distance(a, hint_mark, tile_body, between), 60.0);
}

// ---------------------------------------------------------------- the finer pictures

// How far a region of a finer picture, boxed down to 1x, lies from the same region of the 1x picture:
// the mean and the largest difference of a channel (premultiplied, 0..255) over the region's pixels.
struct Likeness {
  double mean = 0, largest = 0;
};

Likeness likeness(const Picture& one, const Picture& finer, int factor, Region r) {
  Likeness l;
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x) {
      double sum[4] = {0, 0, 0, 0};
      for (int fy = 0; fy < factor; ++fy)
        for (int fx = 0; fx < factor; ++fx) {
          const Rgba p = finer.at(x * factor + fx, y * factor + fy);
          sum[0] += p.r, sum[1] += p.g, sum[2] += p.b, sum[3] += p.a;
        }
      const Rgba p = one.at(x, y);
      const double own[4] = {p.r, p.g, p.b, p.a};
      for (int i = 0; i < 4; ++i) {
        const double d = std::fabs(sum[i] / (factor * factor) - own[i]);
        l.mean += d;
        l.largest = std::max(l.largest, d);
      }
    }
  l.mean /= 4.0 * r.w * r.h;
  return l;
}

// Pixels of a region that are neither clear nor solid: the soft rim of every shape.
int soft_pixels(const Picture& p, int factor, Region r) {
  int soft = 0;
  for (int y = r.y * factor; y < (r.y + r.h) * factor; ++y)
    for (int x = r.x * factor; x < (r.x + r.w) * factor; ++x) {
      const double a = p.at(x, y).a;
      soft += a > 0 && a < 255;
    }
  return soft;
}

struct Finer {
  int factor;
  const char* atlas;
  const char* background;
};
constexpr Finer finer_sizes[] = {{2, "el2@2x.png", "tlo2@2x.jpg"}, {3, "el2@3x.png", "tlo2@3x.jpg"}};

TEST(FinerPictures, AreTheirOwnSizeTimesTheFactor) {
  for (const Finer& f : finer_sizes) {
    EXPECT_EQ(finer_picture(f.atlas).width, atlas_picture().width * f.factor) << f.atlas;
    EXPECT_EQ(finer_picture(f.atlas).height, atlas_picture().height * f.factor) << f.atlas;
    EXPECT_EQ(finer_picture(f.background).width, background_width * f.factor) << f.background;
    EXPECT_EQ(finer_picture(f.background).height, background_height * f.factor) << f.background;
  }
}

// Drawn from the same shapes, a finer region boxed down to 1x is the 1x region but for the sampling of its
// edges: at 2x the fine samples fall where the 1x picture's own fell, so only rounding is left; at 3x they
// fall a little apart and an edge pixel can move by a few tens of levels. A region drawn anywhere else, or
// a different drawing, moves the mean by many levels.
TEST(FinerPictures, EveryRegionIsTheSameDrawingAsAt1x) {
  constexpr double mean_tolerance = 1.5, pixel_tolerance = 48;  // of 255 levels
  for (const Finer& f : finer_sizes) {
    for (const auto& [name, r] : atlas_regions()) {
      const Likeness l = likeness(atlas_picture(), finer_picture(f.atlas), f.factor, r);
      EXPECT_LE(l.mean, mean_tolerance) << f.atlas << ": " << name << " at (" << r.x << ", " << r.y << ")";
      EXPECT_LE(l.largest, pixel_tolerance) << f.atlas << ": " << name << " at (" << r.x << ", " << r.y << ")";
    }
    const Likeness b = likeness(background_picture(), finer_picture(f.background), f.factor,
                                {0, 0, background_width, background_height});
    EXPECT_LE(b.mean, mean_tolerance) << f.background;
    EXPECT_LE(b.largest, pixel_tolerance) << f.background;
  }
}

// Drawn afresh, an edge stays about one pixel soft at every size, so a picture k times finer has about k
// times the soft pixels along its outlines; the 1x picture enlarged, smoothly or not, has k * k times as
// many. The faces are outlines on clear ground, where this shows plainly.
TEST(FinerPictures, EdgesAreDrawnNotEnlarged) {
  for (const Finer& f : finer_sizes) {
    int soft_at_1x = 0, soft_finer = 0;
    for (int k = 1; k <= faces; ++k) {
      soft_at_1x += soft_pixels(atlas_picture(), 1, face_region(k));
      soft_finer += soft_pixels(finer_picture(f.atlas), f.factor, face_region(k));
    }
    EXPECT_LT(soft_finer, soft_at_1x * (f.factor + 0.5)) << f.atlas << " looks enlarged from el2.png";
  }
}

// ---------------------------------------------------------------- readable texts over our pictures

// The darkest and the lightest pixel of a box of the background, seen as the screen shows it.
struct Span {
  double darkest = 1, lightest = 0;
};

Span luminance_span(const Picture& b, int x0, int y0, int w, int h) {
  Span s;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) {
      const Rgba c = b.at(x, y);
      const double l = luminance(c.r, c.g, c.b);
      s.darkest = std::min(s.darkest, l);
      s.lightest = std::max(s.lightest, l);
    }
  return s;
}

double worst_contrast(Span s, double r, double g, double b) {
  const double text = luminance(r, g, b);
  return std::min(contrast(text, s.darkest), contrast(text, s.lightest));
}

struct TextOverPicture {
  const char* what;
  int x, y, w, h;         // the box behind the text, in the picture's own pixels
  bool stretched_corner;  // the editor and the player's own layout stretch the top-left 300x200
  std::array<int, 3> colour;
  double at_least;
};

// Every status line is drawn in font_large (22 px): at that size 3:1 is the usual floor for reading.
// The layout notice and the editor's messages are listed with the colours the screens draw them in.
TEST(Contrast, StatusTextsReadOverTheBackdrops) {
  const Picture& b = background_picture();
  auto corner = [](int screen) { return screen * 3 / 8; };  // 300/800 and 200/600 are both 3/8
  const std::vector<TextOverPicture> cases = {
      {"tile count, black", 330, 50, 140, 24, false, {0, 0, 0}, 3.0},
      {"no-pair message, grey", 330, 50, 140, 24, false, {220, 220, 220}, 3.0},
      {"tile count on the player's layout, black",
       corner(330),
       corner(50),
       corner(140),
       corner(24),
       true,
       {0, 0, 0},
       3.0},
      {"layout notice, cyan", corner(320), corner(75), corner(160), corner(24), true, {200, 222, 222}, 3.0},
      {"editor counters, black", corner(300), corner(40), corner(150), corner(50), true, {0, 0, 0}, 3.0},
      {"odd-count message, grey", corner(260), corner(68), corner(280), corner(24), true, {222, 222, 222}, 3.0},
      {"editor messages, yellow", corner(300), corner(90), corner(200), corner(32), true, {222, 222, 0}, 3.0},
      {"cleared-board message on the player's layout, grey",
       corner(300),
       corner(50),
       corner(200),
       corner(24),
       true,
       {220, 220, 220},
       3.0},
  };
  for (const TextOverPicture& t : cases) {
    const double worst = worst_contrast(luminance_span(b, t.x, t.y, t.w, t.h), t.colour[0], t.colour[1], t.colour[2]);
    EXPECT_GE(worst, t.at_least) << t.what;
  }
}

TEST(Contrast, LabelsAndMenuTextsRead) {
  const Picture& a = atlas_picture();
  // Black labels on the blank faces of the toolbar (button 1 and button 5).
  for (int x0 : {play_toolbar_strip.x, play_toolbar_strip.x + 280}) {
    const Span face = luminance_span(a, x0 + 8, play_toolbar_strip.y + 5, 54, 20);
    EXPECT_GE(worst_contrast(face, 0, 0, 0), 7.0) << "toolbar button at " << x0;
  }
  // The digit of the layer count on the control's middle plate.
  EXPECT_GE(worst_contrast(luminance_span(a, layer_control_strip.x + 24, layer_control_strip.y + 4, 13, 10), 0, 0, 0),
            7.0);
  // The menu entries lie on the emblem's field: black must read, and the pale yellow of the entry under the
  // pointer must still stand out (its change of colour is the cue, so 2.5:1 is enough for it).
  const Span field = luminance_span(a, menu_picture.x + 6, menu_picture.y + 7, 36, 48);
  EXPECT_GE(worst_contrast(field, 0, 0, 0), 4.0);
  EXPECT_GE(worst_contrast(field, 200, 200, 120), 2.5);
  // The menu panel is the background's 10x8 patch stretched: help lines and the line under the title on its
  // upper seven rows, the last help line on its pale bottom row.
  const Picture& b = background_picture();
  const Span panel = luminance_span(b, panel_patch.x, panel_patch.y, panel_patch.w, panel_patch.h - 1);
  const Span footer = luminance_span(b, panel_patch.x, panel_patch.y + panel_patch.h - 1, panel_patch.w, 1);
  EXPECT_GE(worst_contrast(panel, 160, 160, 180), 4.5) << "first help line";
  EXPECT_GE(worst_contrast(panel, 140, 140, 160), 3.5) << "line under the title";
  EXPECT_GE(worst_contrast(footer, 100, 70, 160), 3.0) << "last help line";
  // Stretched 64 times, any unevenness of those rows would show as bands across the panel.
  EXPECT_LT(contrast(panel.darkest, panel.lightest), 1.15);
}

// ---------------------------------------------------------------- the text file

std::vector<std::string> text_lines() {
  std::ifstream in(asset_dir / "teksty.txt", std::ios::binary);
  std::stringstream whole;
  whole << in.rdbuf();
  const std::string s = whole.str();
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = s.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(s.substr(start, end - start));
  if (start < s.size()) lines.push_back(s.substr(start));
  return lines;
}

TEST(Texts, FortyLinesWithTheUnusedOnesEmpty) {
  const std::vector<std::string> lines = text_lines();
  ASSERT_EQ(lines.size(), 40u);
  for (int k = 0; k < 40; ++k) {
    const bool unused = k == 0 || k == 7 || k == 9 || k == 18 || k == 19 || k == 25 || k == 37;
    if (unused)
      EXPECT_EQ(lines[k], "") << "line " << k + 1 << " belongs to no screen";
    else
      EXPECT_NE(lines[k], "") << "line " << k + 1 << " is shown and must say something";
    EXPECT_EQ(lines[k].find('\r'), std::string::npos) << "line " << k + 1;
  }
}

TEST(Texts, OnlyTheTileCountHoldsAConversion) {
  const std::vector<std::string> lines = text_lines();
  ASSERT_EQ(lines.size(), 40u);
  for (int k = 0; k < 40; ++k) {
    const size_t percents = std::count(lines[k].begin(), lines[k].end(), '%');
    if (k == 12) {
      EXPECT_EQ(percents, 1u);
      EXPECT_NE(lines[k].find("%d"), std::string::npos) << lines[k];
    } else {
      EXPECT_EQ(percents, 0u) << "line " << k + 1 << ": " << lines[k];
    }
  }
}

struct Fit {
  int first, last;
  int size;       // font size the screen uses
  int max_width;  // room on the screen
  const char* room;
};

TEST(Texts, EveryLineFitsWhereItIsDrawn) {
  start_allegro_headless();
  const std::vector<std::string> lines = text_lines();
  ASSERT_EQ(lines.size(), 40u);
  const std::string font = (asset_dir / "arial.ttf").string();
  const std::vector<Fit> fits = {
      {20, 24, 22, 62, "a 70-pixel button, with a few pixels to spare on each side"},
      {1, 5, 22, 140, "the emblem behind the menu entries (144 pixels)"},
      {10, 10, 22, 136, "the space between the two alert icons"},
      {39, 39, 22, 370, "the panel left of the emblem"},
      {26, 32, 18, 370, "the panel left of the emblem (help lines beside the menu entries)"},
      {33, 36, 18, 610, "the panel (x 110 to 720)"},
      {6, 6, 22, 600, "the screen above the board"},
      {8, 8, 22, 600, "the screen above the board"},
      {11, 17, 22, 600, "the screen above the board"},
      {38, 38, 18, 360, "the panel left of the emblem"},
  };
  for (const Fit& f : fits) {
    ALLEGRO_FONT* face = al_load_ttf_font(font.c_str(), f.size, 0);
    ASSERT_NE(face, nullptr);
    for (int k = f.first; k <= f.last; ++k) {
      const int width = al_get_text_width(face, lines[k].c_str());
      EXPECT_LE(width, f.max_width) << "line " << k + 1 << " \"" << lines[k] << "\" is " << width
                                    << " pixels wide, more than " << f.room;
    }
    al_destroy_font(face);
  }
}

// ---------------------------------------------------------------- the click

std::vector<uint8_t> file_bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint32_t le(const std::vector<uint8_t>& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | b.at(at + i);
  return v;
}

// A 16-bit PCM WAV file's first channel, in -1..1, and its rate; no samples when the file is not one.
struct Wave {
  std::vector<double> samples;
  uint32_t rate = 0;
  double seconds() const { return rate ? static_cast<double>(samples.size()) / rate : 0; }
  double peak() const {
    double peak = 0;
    for (double v : samples) peak = std::max(peak, std::fabs(v));
    return peak;
  }
  // The main pitch, from the zero crossings.
  double pitch() const {
    int crossings = 0;
    for (size_t i = 1; i < samples.size(); ++i) crossings += (samples[i - 1] < 0) != (samples[i] < 0);
    return crossings / 2.0 / seconds();
  }
};

Wave read_wave(const std::string& name) {
  const std::vector<uint8_t> wav = file_bytes(asset_dir / name);
  Wave wave;
  EXPECT_GE(wav.size(), 44u) << name;
  if (wav.size() < 44) return wave;
  EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF") << name;
  EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ") << name;
  EXPECT_EQ(le(wav, 20, 2), 1u) << name << ": PCM";
  const uint32_t channels = le(wav, 22, 2), bits = le(wav, 34, 2);
  EXPECT_EQ(bits, 16u) << name;
  EXPECT_EQ(std::string(wav.begin() + 36, wav.begin() + 40), "data") << name;
  EXPECT_EQ(wav.size(), 44u + le(wav, 40, 4)) << name;
  if (bits != 16 || channels == 0) return wave;
  wave.rate = le(wav, 24, 4);
  for (size_t i = 44; i + 1 < wav.size(); i += 2 * channels)
    wave.samples.push_back(static_cast<int16_t>(le(wav, i, 2)) / 32768.0);
  return wave;
}

// No click of its own: a sound leaves silence and returns to it gently (within the first and last quarter of a
// millisecond).
void expect_silent_ends(const Wave& wave, const std::string& name) {
  ASSERT_FALSE(wave.samples.empty()) << name;
  const std::vector<double>& s = wave.samples;
  const size_t ms = wave.rate / 1000;
  EXPECT_LT(std::fabs(s.front()), 0.01) << name;
  EXPECT_LT(std::fabs(s.back()), 0.01) << name;
  for (size_t i = 0; i < ms / 4; ++i) EXPECT_LT(std::fabs(s[i]), 0.05) << name << ", sample " << i;
  for (size_t i = s.size() - ms / 4; i < s.size(); ++i) EXPECT_LT(std::fabs(s[i]), 0.05) << name << ", sample " << i;
}

TEST(Click, IsAShortSoftTapThatStartsAndEndsInSilence) {
  const Wave wave = read_wave("s0.wav");
  ASSERT_FALSE(wave.samples.empty());
  const double seconds = wave.seconds();
  EXPECT_GE(seconds, 0.03);
  EXPECT_LE(seconds, 0.15) << "a click, not a tune";
  EXPECT_LE(wave.peak(), 0.7) << "soft, and far from clipping";
  EXPECT_GE(wave.peak(), 0.1) << "but audible";
  expect_silent_ends(wave, "s0.wav");
  // Soft means no shrill top: its zero crossings put its main pitch below 2.2 kHz, so at the shuffle's 1.8
  // times speed it stays under 4 kHz.
  EXPECT_LT(wave.pitch(), 2200.0);
}

// The cues for the hands: each short (the cleared board's may ring longer), soft beside the click, gentle at
// both ends, with no shrill top, and none mistaken for another or for the click: any two differ by a fifth
// of their pitch or by half their length.
TEST(Cues, AreShortSoftGentleAndEachUnlikeTheOthers) {
  struct Expected {
    const char* name;
    double longest;  // seconds
  };
  const Expected cues[] = {{"cue-selected.wav", 0.15},
                           {"cue-pair.wav", 0.15},
                           {"cue-mismatch.wav", 0.15},
                           {"cue-refused.wav", 0.15},
                           {"cue-cleared.wav", 0.7}};
  static_assert(std::size(cues) == cue_count);
  std::vector<std::pair<std::string, Wave>> heard = {{"s0.wav", read_wave("s0.wav")}};
  for (size_t k = 0; k < std::size(cues); ++k) {
    const Expected& cue = cues[k];
    SCOPED_TRACE(cue.name);
    EXPECT_EQ(std::string("pliki/") + cue.name, cue_sound_files[k]) << "the file the game loads";
    const Wave wave = read_wave(cue.name);
    ASSERT_FALSE(wave.samples.empty());
    EXPECT_GE(wave.seconds(), 0.04) << "long enough to hear";
    EXPECT_LE(wave.seconds(), cue.longest);
    EXPECT_GE(wave.peak(), 0.1) << "audible";
    EXPECT_LE(wave.peak(), 0.42) << "no louder than the click";
    expect_silent_ends(wave, cue.name);
    EXPECT_LT(wave.pitch(), 2200.0) << "no shrill top";
    heard.emplace_back(cue.name, wave);
  }
  for (size_t a = 0; a < heard.size(); ++a)
    for (size_t b = a + 1; b < heard.size(); ++b) {
      const Wave &x = heard[a].second, &y = heard[b].second;
      const bool pitch_apart = std::fabs(x.pitch() - y.pitch()) > 0.2 * std::min(x.pitch(), y.pitch());
      const bool length_apart = std::fabs(x.seconds() - y.seconds()) > 0.5 * std::min(x.seconds(), y.seconds());
      EXPECT_TRUE(pitch_apart || length_apart) << heard[a].first << " and " << heard[b].first << " sound alike";
    }
}

// ---------------------------------------------------------------- the generator

TEST(Generator, FontIsLiberationSansWithItsLicence) {
  EXPECT_EQ(file_bytes(asset_dir / "arial.ttf"),
            file_bytes("/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf"));
  const std::vector<uint8_t> licence = file_bytes(asset_dir / "font-license.txt");
  const std::string text(licence.begin(), licence.end());
  EXPECT_NE(text.find("LIBERATION"), std::string::npos);
  EXPECT_NE(text.find("License"), std::string::npos);
}

// Runs the generator into a fresh folder that already holds a saved layout, and returns the folder.
fs::path generate(const std::string& name) {
  fs::path out = fs::temp_directory_path() / ("orvessa-assets-" + name + "-" + std::to_string(std::random_device{}()));
  fs::create_directories(out);
  std::ofstream(out / "data0.map", std::ios::binary) << std::string(756, '\1');
  const std::string command = std::string("\"") + ORVESSA_BINARY_DIR + "/tools/make_assets/make_assets\" \"" +
                              out.string() + "\" \"" + ORVESSA_SOURCE_DIR + "/assets/teksty.txt\"";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return out;
}

// The build's own copy in pliki/ is one run of the generator and this is another, in a folder that holds
// a saved layout, as the player's pliki/ does when the game is built again.
TEST(Generator, SameSourcesGiveTheSameBytesAndTheSavedLayoutIsLeftAlone) {
  const fs::path dir = generate("again");
  const std::vector<std::string> made = {
      "el2.png",          "el2@2x.png",       "el2@2x.png.from", "el2@3x.png",       "el2@3x.png.from",  "tlo2.jpg",
      "tlo2@2x.jpg",      "tlo2@2x.jpg.from", "tlo2@3x.jpg",     "tlo2@3x.jpg.from", "icon-32.png",      "icon-48.png",
      "icon-64.png",      "icon-128.png",     "icon-256.png",    "s0.wav",           "cue-selected.wav", "cue-pair.wav",
      "cue-mismatch.wav", "cue-refused.wav",  "cue-cleared.wav", "arial.ttf",        "font-license.txt", "teksty.txt"};
  for (const std::string& name : made) {
    const std::vector<uint8_t> bytes = file_bytes(dir / name);
    EXPECT_FALSE(bytes.empty()) << name;
    EXPECT_EQ(bytes, file_bytes(asset_dir / name)) << name << " differs from the build's copy";
  }
  std::vector<std::string> found;
  for (const auto& entry : fs::directory_iterator(dir)) found.emplace_back(entry.path().filename().string());
  std::sort(found.begin(), found.end());
  std::vector<std::string> expected = made;
  expected.emplace_back("data0.map");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(found, expected) << "the generator writes its own files and nothing else";
  EXPECT_EQ(file_bytes(dir / "data0.map"), std::vector<uint8_t>(756, 1)) << "the saved layout was touched";
  fs::remove_all(dir);
}

}  // namespace
