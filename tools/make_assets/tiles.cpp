// The tile bodies (plain and selected, whose top doubles as the hint mark) and the editor's slot frame.
#include <algorithm>
#include <cmath>

#include "art.h"
#include "board/atlas.h"

namespace {

constexpr int scale = 8;
constexpr float depth = 8.0f;       // the body's edge: the next layer up sits this far up and left
constexpr float corner = 4.0f;      // radius of the top's corners
constexpr float band_depth = 3.2f;  // the ivory part of the edge; below it lies the jade base
constexpr float top_w = 60.0f, top_h = 45.0f;

struct BodyLook {
  Colour top, top_shade, side, base;
  bool rimmed;  // the selected look draws a coloured ring inside the top's edge
};

float top_distance(float x, float y) { return rounded_rect_distance(x, y, 0, 0, top_w, top_h, corner); }

// The outward direction of the top's outline nearest to (x, y).
void top_normal(float x, float y, float* nx, float* ny) {
  const float e = 0.01f;
  const float gx = top_distance(x + e, y) - top_distance(x - e, y);
  const float gy = top_distance(x, y + e) - top_distance(x, y - e);
  const float len = std::max(1e-6f, std::hypot(gx, gy));
  *nx = gx / len;
  *ny = gy / len;
}

// How far down the edge a point lies: the smallest shift t along (1, 1) that puts it on the top,
// or a negative value when it lies outside the whole body.
float edge_depth(float x, float y) {
  // Whole steps, so the last one lands on the edge's full depth: a sum of 0.05s drifts past it.
  constexpr int steps = 160;
  // Only shifts that bring the point into the top's box can reach the top: the steps outside that range
  // (widened a little, so rounding never hides a step that counts) are skipped, and a point that no shift
  // brings in lies outside the body. The same answer, without walking all the steps at every pixel.
  constexpr float slack = 0.01f;
  const float lowest = std::max({0.0f, x - top_w - slack, y - top_h - slack});
  const float highest = std::min({depth, x + slack, y + slack});
  if (lowest > highest) return -1;
  const int first = std::max(0, static_cast<int>(std::floor(lowest / depth * steps)));
  const int last = std::min(steps, static_cast<int>(std::ceil(highest / depth * steps)));
  for (int step = first; step <= last; ++step) {
    const float t = depth * static_cast<float>(step) / steps;
    if (top_distance(x - t, y - t) <= 0) return t;
  }
  return -1;
}

// Light comes from the upper left, so the right edge is lit more than the bottom one.
float side_light(float nx, float ny) { return 0.84f * nx * nx + 0.66f * ny * ny; }

Colour top_pixel(float x, float y, const BodyLook& look) {
  const float d = top_distance(x, y);
  float nx, ny;
  top_normal(x, y, &nx, &ny);
  Colour c = mix(look.top, look.top_shade, std::clamp(0.45f * x / top_w + 0.55f * y / top_h, 0.0f, 1.0f));
  const float toward_light = -(nx + ny) / std::sqrt(2.0f);  // +1 on the upper-left outline
  if (look.rimmed && d > -3.0f && d < -1.0f) c = mix(c, palette::chosen_rim, 0.9f);
  if (d > -1.1f) {
    // A one-pixel bevel: bright where the light falls on the outline, dark where it turns away.
    c = toward_light > 0 ? mix(c, rgb(255, 255, 255), 0.75f * toward_light)
                         : mix(c, palette::tile_line, 0.55f * -toward_light);
  }
  return c;
}

Colour side_pixel(float x, float y, float t, const BodyLook& look) {
  float nx, ny;
  top_normal(x - t, y - t, &nx, &ny);
  const float light = side_light(std::max(0.0f, nx), std::max(0.0f, ny));
  Colour c;
  if (t < band_depth) {
    c = look.side;
  } else {
    // The base darkens a little towards the bottom, as if in the tile's own shadow.
    c = mix(look.base, darker(look.base, 0.35f), (t - band_depth) / (depth - band_depth));
  }
  c = mix(rgb(0, 0, 0), c, light);
  // A thin line where the ivory meets the base.
  if (std::fabs(t - band_depth) < 0.45f) c = darker(c, 0.3f);
  return with_alpha(c, 1.0f);
}

const BodyLook plain_look{palette::tile_top, palette::tile_top_shade, palette::tile_side, palette::tile_base, false};
const BodyLook chosen_look{palette::chosen_top, palette::chosen_top_shade, palette::chosen_side, palette::chosen_base,
                           true};

// The body with the top's corner at (left, top) of the sketch.
void paint_body_at(Sketch& s, float left, float top, const BodyLook& look) {
  s.paint([&](float px, float py) -> Colour {
    const float x = px - left, y = py - top;
    if (top_distance(x, y) <= 0) return top_pixel(x, y, look);
    const float t = edge_depth(x, y);
    if (t < 0) return {0, 0, 0, 0};
    Colour c = side_pixel(x, y, t, look);
    // The silhouette's own outline on the far side, so stacked layers separate crisply.
    if (edge_depth(x + 0.9f, y + 0.9f) < 0 || edge_depth(x + 1.1f, y) < 0 || edge_depth(x, y + 1.1f) < 0)
      c = mix(c, palette::tile_line, 0.7f);
    return c;
  });
}

void paint_body(const Canvas& atlas, Region where, const BodyLook& look) {
  Sketch s(atlas, where.w, where.h, scale);
  paint_body_at(s, 0, 0, look);
  s.resolve_into(atlas, where.x, where.y);
}

// The mark of a cell in the editor: an outline the shape of a tile's top, light between two dark lines so it
// reads over the backdrop and over a tile alike, and a dark grid when the editor tints it black. Its inside
// stays clear, so a tile under it keeps its own look.
void paint_slot_frame(const Canvas& atlas) {
  Sketch s(atlas, slot_frame.w, slot_frame.h, scale);
  s.paint([](float x, float y) -> Colour {
    const float d = rounded_rect_distance(x, y, 1.5f, 1.5f, top_w - 1.5f, top_h - 1.5f, corner);
    if (d > 0) return {0, 0, 0, 0};
    if (d > -1.0f) return rgb(34, 40, 48);          // dark outer line
    if (d > -2.6f) return rgb(255, 226, 140);       // warm light line
    if (d > -3.4f) return rgba(34, 40, 48, 0.55f);  // soft inner line
    return {0, 0, 0, 0};
  });
  s.resolve_into(atlas, slot_frame.x, slot_frame.y);
}

}  // namespace

float rounded_rect_distance(float x, float y, float x1, float y1, float x2, float y2, float radius) {
  const float cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
  const float hx = (x2 - x1) / 2 - radius, hy = (y2 - y1) / 2 - radius;
  const float qx = std::fabs(x - cx) - hx, qy = std::fabs(y - cy) - hy;
  // Off the corners one of the two is 0 and the distance is the other; the square root (the generator's
  // costliest call, at every fine pixel of every tile) is needed only beyond a corner.
  const float outside = qx <= 0 ? std::max(qy, 0.0f) : qy <= 0 ? qx : std::hypot(qx, qy);
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

void paint_tile(Sketch& s, float x, float y, bool chosen) { paint_body_at(s, x, y, chosen ? chosen_look : plain_look); }

void paint_tiles(const Canvas& atlas) {
  paint_body(atlas, tile_body, plain_look);
  paint_body(atlas, tile_body_selected, chosen_look);
  paint_slot_frame(atlas);
}
