// The supersampled drawing surface: Allegro primitives on memory bitmaps, a per-pixel painter and the box filter.
#include "sketch.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace {

constexpr float pi = 3.14159265358979f;

// The argument order matters for a NaN: the inner max yields 0 for it, so a byte computed through
// here stays within 0 to 255 after rounding.
float clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }

// The polygon triangulator stumbles on repeated corners (where an arc starts on the last point), and it
// fills nothing unless the corners run anticlockwise on screen; so near-duplicates, the closing one
// included, are dropped, and a clockwise outline is turned round.
std::vector<float> distinct_corners(const std::vector<float>& xy, float scale) {
  // Corners are scaled to fine pixels before they are compared, so the 0.001 tolerance is a
  // thousandth of a fine pixel at any zoom. Each corner is checked against the last one kept, not
  // the last one read, so a run of tiny steps cannot creep past the test.
  std::vector<float> out;
  for (size_t i = 0; i + 1 < xy.size(); i += 2) {
    const float x = xy[i] * scale, y = xy[i + 1] * scale;
    if (!out.empty() && std::fabs(out[out.size() - 2] - x) < 1e-3f && std::fabs(out.back() - y) < 1e-3f) continue;
    out.push_back(x);
    out.push_back(y);
  }
  // A full circle ends where it began, give or take rounding, so its last corner goes here. An
  // outline that collapses to a point or two leaves fewer than six numbers, which the fills treat
  // as nothing to draw.
  while (out.size() >= 6 && std::fabs(out[0] - out[out.size() - 2]) < 1e-3f && std::fabs(out[1] - out.back()) < 1e-3f)
    out.resize(out.size() - 2);
  // Shoelace sum with y pointing down: the square (0,0), (1,0), (1,1), (0,1) gives +2 and runs
  // clockwise on screen, so a positive result means the outline must be reversed. An empty outline
  // skips the loop, and its zero area skips the reversal, where n - 1 would wrap.
  double twice_area = 0;
  const size_t n = out.size() / 2;
  for (size_t i = 0; i < n; ++i) {
    const size_t j = (i + 1) % n;
    twice_area += static_cast<double>(out[2 * i]) * out[2 * j + 1] - static_cast<double>(out[2 * j]) * out[2 * i + 1];
  }
  if (twice_area > 0) {
    for (size_t i = 0, j = n - 1; i < j; ++i, --j) {
      std::swap(out[2 * i], out[2 * j]);
      std::swap(out[2 * i + 1], out[2 * j + 1]);
    }
  }
  return out;
}

// The caller owns the result and must destroy it. The new-bitmap flags and format stay set
// afterwards, while the target bitmap is put back, so making a bitmap in the middle of drawing
// does not redirect that drawing. The clear is needed because Allegro leaves a new bitmap's
// contents undefined.
ALLEGRO_BITMAP* new_rgba_bitmap(int width, int height) {
  al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
  al_set_new_bitmap_format(ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE);
  ALLEGRO_BITMAP* bitmap = al_create_bitmap(width, height);
  if (!bitmap)
    throw std::runtime_error("cannot create a " + std::to_string(width) + "x" + std::to_string(height) +
                             " memory bitmap");
  ALLEGRO_STATE state;
  al_store_state(&state, ALLEGRO_STATE_TARGET_BITMAP);
  al_set_target_bitmap(bitmap);
  al_clear_to_color(al_map_rgba(0, 0, 0, 0));
  al_restore_state(&state);
  return bitmap;
}

// The straight-alpha colour blended over a premultiplied RGBA byte pixel by the given rule.
void composite(unsigned char* px, Colour c, Blend mode) {
  // The incoming colour is premultiplied first, to match the stored bytes. With "over", white at
  // alpha 0.5 on opaque black gives 0.5 + 0 * 0.5 = 0.5 for each colour, stored as 128, and 0.5 +
  // 1 * 0.5 = 1 for alpha, stored as 255.
  const float sa = clamp01(c.a);
  const float src[3] = {clamp01(c.r) * sa, clamp01(c.g) * sa, clamp01(c.b) * sa};
  float dst[4];
  for (int i = 0; i < 4; ++i) dst[i] = px[i] / 255.0f;
  float out[4] = {0, 0, 0, 0};
  switch (mode) {
    case Blend::over:
      for (int i = 0; i < 3; ++i) out[i] = src[i] + dst[i] * (1 - sa);
      out[3] = sa + dst[3] * (1 - sa);
      break;
    case Blend::atop:
      for (int i = 0; i < 3; ++i) out[i] = src[i] * dst[3] + dst[i] * (1 - sa);
      out[3] = dst[3];
      break;
  }
  for (int i = 0; i < 4; ++i) px[i] = static_cast<unsigned char>(std::lround(clamp01(out[i]) * 255.0f));
}

}  // namespace

// ---------------------------------------------------------------- colours

Colour rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }
Colour rgba(int r, int g, int b, float a) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }
// t is not limited here: outside 0..1 the result runs past either colour, and is clamped only when
// it is painted.
Colour mix(Colour from, Colour to, float t) {
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}
// The white carries c's own alpha, so mixing towards it changes the colour and leaves the opacity
// alone.
Colour lighter(Colour c, float t) { return mix(c, {1, 1, 1, c.a}, t); }
Colour darker(Colour c, float t) { return mix(c, {0, 0, 0, c.a}, t); }
Colour with_alpha(Colour c, float a) { return {c.r, c.g, c.b, a}; }

// ---------------------------------------------------------------- paths

Path& Path::move(float x, float y) {
  // Appends a point and nothing more: a path holds one outline, so a move after other points does
  // not start a second shape but joins on with a straight edge.
  xy_.push_back(x);
  xy_.push_back(y);
  return *this;
}

Path& Path::line(float x, float y) { return move(x, y); }

// Samples the cubic at 24 even values of t. The start point is already in the path, so sampling
// begins at step 1; the last step has u = 0 and lands on (x, y). On an empty path the end point
// also serves as the start.
Path& Path::curve(float c1x, float c1y, float c2x, float c2y, float x, float y) {
  const float x0 = xy_.empty() ? x : xy_[xy_.size() - 2];
  const float y0 = xy_.empty() ? y : xy_.back();
  constexpr int steps = 24;
  for (int i = 1; i <= steps; ++i) {
    const float t = static_cast<float>(i) / steps, u = 1 - t;
    move(u * u * u * x0 + 3 * u * u * t * c1x + 3 * u * t * t * c2x + t * t * t * x,
         u * u * u * y0 + 3 * u * u * t * c1y + 3 * u * t * t * c2y + t * t * t * y);
  }
  return *this;
}

// Steps are at most pi/48 (3.75 degrees) whatever the radius: about 24 for a quarter turn, and
// never fewer than 4. Both ends are added, so an arc following other points is joined to them by a
// straight edge. With a1 below a0 it runs the other way round.
Path& Path::arc(float cx, float cy, float rx, float ry, float a0, float a1) {
  const int steps = std::max(4, static_cast<int>(std::ceil(std::fabs(a1 - a0) / (pi / 48))));
  for (int i = 0; i <= steps; ++i) {
    const float a = a0 + (a1 - a0) * i / steps;
    move(cx + rx * std::cos(a), cy + ry * std::sin(a));
  }
  return *this;
}

Path Path::moved(float dx, float dy) const {
  Path out;
  for (size_t i = 0; i < xy_.size(); i += 2) out.move(xy_[i] + dx, xy_[i + 1] + dy);
  return out;
}

Path Path::scaled(float cx, float cy, float sx, float sy) const {
  Path out;
  for (size_t i = 0; i < xy_.size(); i += 2) out.move(cx + (xy_[i] - cx) * sx, cy + (xy_[i + 1] - cy) * sy);
  return out;
}

// Mirroring reverses the direction in which the corners run; the fills cope because
// distinct_corners turns outlines the right way. With the axis at 10, x = 3 becomes 17.
Path Path::mirrored(float axis) const {
  Path out;
  for (size_t i = 0; i < xy_.size(); i += 2) out.move(2 * axis - xy_[i], xy_[i + 1]);
  return out;
}

Path circle_path(float cx, float cy, float r) {
  Path p;
  p.arc(cx, cy, r, r, 0, 2 * pi);
  return p;
}

// ---------------------------------------------------------------- the sketch

ALLEGRO_BITMAP* new_picture(int width, int height) { return new_rgba_bitmap(width, height); }

// The bitmap's size depends on scale alone, while zoom only stretches the coordinates. A 32-pixel
// icon drawn at scale 16 from an 84-unit design has 512 fine pixels a side and about 6.1 fine
// pixels per unit.
Sketch::Sketch(int width, int height, int scale, float zoom)
    : width_(width),
      height_(height),
      scale_(scale),
      unit_(static_cast<float>(scale) * zoom),
      bitmap_(new_rgba_bitmap(width * scale, height * scale)) {}

// The division rounds up so that the sampling never gets coarser than at factor 1. For scale 8 and
// a piece 60 wide, factor 1 gives 480 fine pixels across, and factor 3 gives a 180-pixel picture
// at scale 3, so 540.
Sketch::Sketch(const Canvas& canvas, int width, int height, int scale)
    : Sketch(width * canvas.factor, height * canvas.factor, (scale + canvas.factor - 1) / canvas.factor,
             static_cast<float>(canvas.factor)) {}

Sketch::~Sketch() {
  al_destroy_bitmap(bitmap_);
  if (layer_) al_destroy_bitmap(layer_);
}

// Allegro has no blend factor for the destination's alpha, so "atop" drawing goes to a layer of its own
// that is laid over the picture, clipped to it, when the mode changes or the sketch is read.
void Sketch::blend(Blend mode) {
  // This must come before the mode changes: flush looks at the old mode, and would leave pending
  // "atop" drawing in the layer if "over" were already set.
  flush();
  mode_ = mode;
  if (mode_ == Blend::atop) {
    if (!layer_) layer_ = new_rgba_bitmap(width_ * scale_, height_ * scale_);
    ALLEGRO_STATE state;
    al_store_state(&state, ALLEGRO_STATE_TARGET_BITMAP);
    al_set_target_bitmap(layer_);
    al_clear_to_color(al_map_rgba(0, 0, 0, 0));
    al_restore_state(&state);
  }
}

void Sketch::flush() {
  // The mode stays as it is and the layer is emptied on the way, so drawing can go on after a
  // flush, and a second flush in a row adds nothing.
  if (mode_ != Blend::atop || !layer_) return;
  ALLEGRO_LOCKED_REGION* dst = al_lock_bitmap(bitmap_, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_READWRITE);
  ALLEGRO_LOCKED_REGION* src = al_lock_bitmap(layer_, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_READWRITE);
  const int w = width_ * scale_, h = height_ * scale_;
  for (int y = 0; y < h; ++y) {
    auto* d = static_cast<unsigned char*>(dst->data) + y * dst->pitch;
    auto* s = static_cast<unsigned char*>(src->data) + y * src->pitch;
    for (int x = 0; x < w; ++x, d += 4, s += 4) {
      if (s[3] == 0) continue;
      // The layer holds premultiplied colour; atop keeps the picture's own coverage.
      const float sa = s[3] / 255.0f, da = d[3] / 255.0f;
      // Alpha is left out of the loop, which is what keeps the coverage. Red at alpha 128 over
      // white at coverage 128 gives red 128 and green 64, still at coverage 128.
      for (int i = 0; i < 3; ++i) {
        const float v = s[i] / 255.0f * da + d[i] / 255.0f * (1 - sa);
        d[i] = static_cast<unsigned char>(std::lround(clamp01(v) * 255.0f));
      }
      // Without this the next flush would lay the same drawing over the picture again.
      s[0] = s[1] = s[2] = s[3] = 0;
    }
  }
  al_unlock_bitmap(layer_);
  al_unlock_bitmap(bitmap_);
}

// Clamping comes before the multiplication, so no colour component can exceed its alpha, as the
// blender set in begin expects.
ALLEGRO_COLOR Sketch::premultiplied(Colour c) const {
  const float a = clamp01(c.a);
  return al_map_rgba_f(clamp01(c.r) * a, clamp01(c.g) * a, clamp01(c.b) * a, a);
}

// Target and blender are Allegro's per-thread state and another sketch may have changed them, so
// the drawing methods call this just before they draw. "Atop" shapes blend with each other in the
// layer by the ordinary rule; the clipping waits for flush.
void Sketch::begin() const {
  al_set_target_bitmap(mode_ == Blend::atop ? layer_ : bitmap_);
  al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_INVERSE_ALPHA);
}

void Sketch::fill(const Path& path, Colour c) {
  const std::vector<float> v = distinct_corners(path.points(), unit_);
  if (v.size() < 6) return;
  begin();
  al_draw_filled_polygon(v.data(), static_cast<int>(v.size() / 2), premultiplied(c));
}

namespace {
// Carries both lists through the triangulator's untyped data pointer. It only borrows them, so
// they must outlive the call.
struct Triangles {
  std::vector<ALLEGRO_VERTEX>* out;
  const std::vector<ALLEGRO_VERTEX>* corners;
};
void emit_triangle(int a, int b, int c, void* data) {
  auto* t = static_cast<Triangles*>(data);
  t->out->push_back((*t->corners)[a]);
  t->out->push_back((*t->corners)[b]);
  t->out->push_back((*t->corners)[c]);
}
}  // namespace

// The cleaned outline feeds both the triangulator and the vertex list, so the indices that come
// back in emit_triangle fit both. Corners are in fine pixels by then and are divided by unit_
// again, because colour_at works in the caller's coordinates.
void Sketch::fill_shaded(const Path& path, const std::function<Colour(float x, float y)>& colour_at) {
  const std::vector<float> v = distinct_corners(path.points(), unit_);
  const int n = static_cast<int>(v.size() / 2);
  if (n < 3) return;
  std::vector<ALLEGRO_VERTEX> corners;
  corners.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i)
    corners.push_back(
        {v[2 * i], v[2 * i + 1], 0, 0, 0, premultiplied(colour_at(v[2 * i] / unit_, v[2 * i + 1] / unit_))});
  std::vector<ALLEGRO_VERTEX> triangles;
  Triangles sink{&triangles, &corners};
  // One outline and no holes; the zero ends the list.
  const int counts[] = {n, 0};
  al_triangulate_polygon(v.data(), 2 * sizeof(float), counts, emit_triangle, &sink);
  if (triangles.empty())
    throw std::runtime_error("cannot split a shape of " + std::to_string(n) + " corners into triangles");
  begin();
  al_draw_prim(triangles.data(), nullptr, nullptr, 0, static_cast<int>(triangles.size()), ALLEGRO_PRIM_TRIANGLE_LIST);
}

void Sketch::stroke(const Path& path, float thickness, Colour c, bool closed) {
  if (path.count() < 2) return;
  // Unlike the fills, a stroke takes the points as they stand, without dropping repeats or
  // changing their direction. The thickness is scaled along with them, so it is in the caller's
  // units too.
  std::vector<float> v(path.points());
  for (float& f : v) f *= unit_;
  begin();
  al_draw_polyline(v.data(), 2 * sizeof(float), path.count(), ALLEGRO_LINE_JOIN_ROUND,
                   closed ? ALLEGRO_LINE_CAP_CLOSED : ALLEGRO_LINE_CAP_ROUND, premultiplied(c), thickness * unit_,
                   4.0f);
}

void Sketch::line(float x1, float y1, float x2, float y2, float thickness, Colour c) {
  Path p;
  p.move(x1, y1).line(x2, y2);
  stroke(p, thickness, c, false);
}

void Sketch::disc(float x, float y, float r, Colour c) { ellipse(x, y, r, r, c); }

void Sketch::ellipse(float x, float y, float rx, float ry, Colour c) {
  Path p;
  p.arc(x, y, rx, ry, 0, 2 * pi);
  fill(p, c);
}

void Sketch::ring(float x, float y, float r, float thickness, Colour c) {
  Path p;
  p.arc(x, y, r, r, 0, 2 * pi);
  stroke(p, thickness, c, true);
}

void Sketch::arc(float x, float y, float r, float a0, float a1, float thickness, Colour c) {
  Path p;
  p.arc(x, y, r, r, a0, a1);
  stroke(p, thickness, c, false);
}

void Sketch::rect(float x1, float y1, float x2, float y2, Colour c) {
  Path p;
  p.move(x1, y1).line(x2, y1).line(x2, y2).line(x1, y2);
  fill(p, c);
}

void Sketch::rounded_rect(float x1, float y1, float x2, float y2, float radius, Colour c) {
  // Four quarter turns, clockwise from the top right; the straight sides are the joins between one
  // arc's end and the next one's start. Angles grow clockwise because y points down, so -pi/2 is
  // straight up. The radius should not exceed half the shorter side, or the arcs cross.
  Path p;
  p.arc(x2 - radius, y1 + radius, radius, radius, -pi / 2, 0);
  p.arc(x2 - radius, y2 - radius, radius, radius, 0, pi / 2);
  p.arc(x1 + radius, y2 - radius, radius, radius, pi / 2, pi);
  p.arc(x1 + radius, y1 + radius, radius, radius, pi, 1.5f * pi);
  fill(p, c);
}

void Sketch::gradient(float x1, float y1, float x2, float y2, Colour tl, Colour tr, Colour br, Colour bl) {
  const float s = unit_;
  ALLEGRO_VERTEX v[4] = {
      {x1 * s, y1 * s, 0, 0, 0, premultiplied(tl)},
      {x2 * s, y1 * s, 0, 0, 0, premultiplied(tr)},
      {x2 * s, y2 * s, 0, 0, 0, premultiplied(br)},
      {x1 * s, y2 * s, 0, 0, 0, premultiplied(bl)},
  };
  begin();
  // The fan splits the quad along the diagonal from top left to bottom right, and each half blends
  // only its own three corner colours.
  al_draw_prim(v, nullptr, nullptr, 0, 4, ALLEGRO_PRIM_TRIANGLE_FAN);
}

void Sketch::paint(const std::function<Colour(float x, float y)>& shader) {
  ALLEGRO_BITMAP* target = mode_ == Blend::atop ? layer_ : bitmap_;
  // In "atop" mode the pixels go to the layer by the ordinary rule, since flush does the clipping
  // later.
  const Blend rule = mode_ == Blend::atop ? Blend::over : mode_;
  ALLEGRO_LOCKED_REGION* region = al_lock_bitmap(target, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_READWRITE);
  const int w = width_ * scale_, h = height_ * scale_;
  const float step = 1.0f / unit_;
  for (int y = 0; y < h; ++y) {
    auto* row = static_cast<unsigned char*>(region->data) + y * region->pitch;
    for (int x = 0; x < w; ++x) {
      // Half a pixel is added to sample at the centre: with 8 fine pixels per unit, the first one
      // is asked for at 0.0625.
      const Colour c = shader((x + 0.5f) * step, (y + 0.5f) * step);
      if (c.a <= 0) continue;
      composite(row + 4 * x, c, rule);
    }
  }
  al_unlock_bitmap(target);
}

void Sketch::resolve_into(ALLEGRO_BITMAP* target, int x, int y) {
  // Drawing still waiting in the layer would otherwise be missing from the result. The fine
  // picture itself is only read, so a sketch can be resolved more than once.
  flush();
  ALLEGRO_LOCKED_REGION* src = al_lock_bitmap(bitmap_, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_READONLY);
  ALLEGRO_LOCKED_REGION* dst = al_lock_bitmap(target, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_READWRITE);
  const int tw = al_get_bitmap_width(target), th = al_get_bitmap_height(target);
  const float cells = static_cast<float>(scale_ * scale_);
  for (int py = 0; py < height_; ++py) {
    if (y + py < 0 || y + py >= th) continue;
    for (int px = 0; px < width_; ++px) {
      if (x + px < 0 || x + px >= tw) continue;
      // Sums of premultiplied colour and of coverage over the fine pixels of this picture pixel.
      float sum[4] = {0, 0, 0, 0};
      for (int sy = 0; sy < scale_; ++sy) {
        const auto* row = static_cast<const unsigned char*>(src->data) + (py * scale_ + sy) * src->pitch;
        for (int sx = 0; sx < scale_; ++sx)
          for (int i = 0; i < 4; ++i) sum[i] += row[4 * (px * scale_ + sx) + i];
      }
      auto* out = static_cast<unsigned char*>(dst->data) + (y + py) * dst->pitch + 4 * (x + px);
      // The average coverage, from 0 to 255. Below 0.5 it would round to 0 anyway, and leaving
      // early also avoids dividing by an empty sum.
      const float alpha = sum[3] / cells;
      if (alpha < 0.5f) {
        // Fully transparent pixels are stored as zero so that equal pictures give equal bytes.
        out[0] = out[1] = out[2] = out[3] = 0;
        continue;
      }
      // Dividing by the coverage undoes the premultiplication. At scale 2, two opaque red fine
      // pixels and two empty ones sum to 510 for both red and alpha: red comes out as 255, not a
      // darkened 128, and alpha as 128.
      for (int i = 0; i < 3; ++i)
        out[i] = static_cast<unsigned char>(std::min(255L, std::lround(sum[i] * 255.0f / sum[3])));
      out[3] = static_cast<unsigned char>(std::lround(alpha));
    }
  }
  al_unlock_bitmap(target);
  al_unlock_bitmap(bitmap_);
}

void Sketch::resolve_into(const Canvas& canvas, int x, int y) {
  // Only the position is multiplied: a sketch built for this canvas already has its size in the
  // canvas's pixels.
  resolve_into(canvas.bitmap, x * canvas.factor, y * canvas.factor);
}

void Sketch::place(Sketch& other) {
  // Both sketches are brought up to date first, which is why the other one is not const. The
  // result goes straight into the picture, not into the layer, even in "atop" mode. Fine pixels
  // are paired one to one, so the scales must match.
  flush();
  other.flush();
  ALLEGRO_LOCKED_REGION* dst = al_lock_bitmap(bitmap_, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_READWRITE);
  ALLEGRO_LOCKED_REGION* src = al_lock_bitmap(other.bitmap_, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_READONLY);
  const int w = std::min(width_, other.width_) * scale_, h = std::min(height_, other.height_) * scale_;
  for (int y = 0; y < h; ++y) {
    auto* d = static_cast<unsigned char*>(dst->data) + y * dst->pitch;
    const auto* s = static_cast<const unsigned char*>(src->data) + y * src->pitch;
    for (int x = 0; x < w; ++x, d += 4, s += 4) {
      const float sa = s[3] / 255.0f;
      // On premultiplied bytes the "over" rule is the same for colour and alpha, so one loop
      // serves all four.
      for (int i = 0; i < 4; ++i)
        d[i] = static_cast<unsigned char>(std::lround(std::min(255.0f, s[i] + d[i] * (1 - sa))));
    }
  }
  al_unlock_bitmap(other.bitmap_);
  al_unlock_bitmap(bitmap_);
}

void copy_pixels(ALLEGRO_BITMAP* source, ALLEGRO_BITMAP* target, int x, int y) {
  ALLEGRO_LOCKED_REGION* src = al_lock_bitmap(source, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_READONLY);
  ALLEGRO_LOCKED_REGION* dst = al_lock_bitmap(target, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_READWRITE);
  const int w = al_get_bitmap_width(source), h = al_get_bitmap_height(source);
  const int tw = al_get_bitmap_width(target), th = al_get_bitmap_height(target);
  // Whatever falls outside the target is skipped: at x = -2 the first two source columns are
  // dropped and the third lands in column 0. Alpha is copied along with the colour, so transparent
  // source pixels erase what was there.
  for (int py = 0; py < h && y + py < th; ++py) {
    if (y + py < 0) continue;
    for (int px = 0; px < w && x + px < tw; ++px) {
      if (x + px < 0) continue;
      const auto* s = static_cast<const unsigned char*>(src->data) + py * src->pitch + 4 * px;
      auto* d = static_cast<unsigned char*>(dst->data) + (y + py) * dst->pitch + 4 * (x + px);
      std::copy(s, s + 4, d);
    }
  }
  al_unlock_bitmap(target);
  al_unlock_bitmap(source);
}
