// The 28 face pictures: each its own silhouette first and its own colour second, on a transparent ground.
#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>
#include <vector>

#include "art.h"
#include "board/atlas.h"

namespace {

constexpr int scale = 8;
constexpr float pi = 3.14159265358979f;
constexpr float outline = 1.15f;  // width of the dark line around every shape, in picture pixels

// An ellipse turned by `turn` radians about its centre.
Path oval(float cx, float cy, float rx, float ry, float turn = 0) {
  Path p;
  const float c = std::cos(turn), s = std::sin(turn);
  for (int i = 0; i < 96; ++i) {
    const float a = 2 * pi * i / 96, x = rx * std::cos(a), y = ry * std::sin(a);
    p.move(cx + x * c - y * s, cy + x * s + y * c);
  }
  return p;
}

Path polygon(std::initializer_list<float> xy) {
  Path p;
  for (const auto* it = xy.begin(); it != xy.end(); it += 2) p.move(*it, *(it + 1));
  return p;
}

Path star(float cx, float cy, float outer, float inner, int points, float turn) {
  Path p;
  for (int i = 0; i < 2 * points; ++i) {
    const float a = turn + pi * i / points, r = i % 2 ? inner : outer;
    p.move(cx + r * std::cos(a), cy + r * std::sin(a));
  }
  return p;
}

// The lit side of a shape is up and to the left, as on the tiles.
Colour lit(Colour c, float x, float y) {
  const float t = std::clamp((x - 30) / 44 + (y - 22.5f) / 32, -1.0f, 1.0f);
  return t < 0 ? lighter(c, -0.32f * t) : darker(c, 0.24f * t);
}

Colour line_of(Colour c) { return mix(darker(c, 0.62f), palette::ink, 0.3f); }

// Draws the parts of one picture: shapes that merge into one outline, outlined strokes and fine details.
// Pictures are designed on the whole 60x45 slot and pressed a little in height on the way in, which keeps
// a ring of clear pixels round each one for the tile's top, the selection ring and the hint to show.
// A brush may also stand at (x, y) of a larger picture, as on the icon's tile.
class Brush {
 public:
  explicit Brush(Sketch& s, float x = 0, float y = 0) : s_(s), x_(x), y_(y) {}

  // All outlines first, then all fills, so the seams between parts vanish and only the outside is drawn.
  void blob(const std::vector<Path>& parts, Colour fill) {
    for (const Path& p : parts) {
      s_.fill(fit(p), line_of(fill));
      s_.stroke(fit(p), 2 * outline, line_of(fill), true);
    }
    for (const Path& p : parts) s_.fill_shaded(fit(p), [&](float x, float y) { return lit(fill, x - x_, y - y_); });
  }
  void shape(const Path& p, Colour fill) { blob({p}, fill); }
  // A shape without the outline, for patches lying inside another shape.
  void patch(const Path& p, Colour fill) {
    s_.fill_shaded(fit(p), [&](float x, float y) { return lit(fill, x - x_, y - y_); });
  }

  void strokes(const std::vector<Path>& lines, float width, Colour c) {
    for (const Path& p : lines) s_.stroke(fit(p), width + 2 * outline, line_of(c), false);
    for (const Path& p : lines) s_.stroke(fit(p), width, c, false);
  }
  void detail(const Path& p, float width, Colour c, bool closed = false) { s_.stroke(fit(p), width, c, closed); }
  void dot(float x, float y, float r, Colour c) { s_.fill(fit(circle_path(x, y, r)), c); }

 private:
  Path fit(const Path& p) const { return p.scaled(30, 22.5f, 1.0f, squeeze).moved(x_, y_); }
  static constexpr float squeeze = 0.92f;
  Sketch& s_;
  float x_, y_;
};

const Colour white = rgb(255, 253, 246);

// ---------------------------------------------------------------- the sky

// Short rays standing apart from a small disc: an open, spiky outline unlike the round fruit and flowers.
void sun(Brush& b) {
  const Colour rays = rgb(238, 128, 26);
  std::vector<Path> lines;
  for (int i = 0; i < 8; ++i) {
    const float a = pi * i / 4, c = std::cos(a), s = std::sin(a);
    lines.push_back(Path().move(30 + 12 * c, 22.5f + 12 * s).line(30 + 17.5f * c, 22.5f + 17.5f * s));
  }
  b.strokes(lines, 3.4f, rays);
  b.shape(circle_path(30, 22.5f, 8.0f), rgb(252, 196, 40));
  b.detail(Path().arc(30, 22.5f, 5.2f, 5.2f, pi * 1.05f, pi * 1.5f), 1.4f, rgba(255, 250, 220, 0.85f));
}

// A crescent: the big disc with a smaller one taken out of its upper right.
Path crescent(float cx, float cy, float r, float ix, float iy, float ir) {
  const float dx = ix - cx, dy = iy - cy, d = std::hypot(dx, dy);
  const float base = std::atan2(dy, dx);
  const float a_outer = std::acos((r * r + d * d - ir * ir) / (2 * r * d));
  const float a_inner = std::acos((ir * ir + d * d - r * r) / (2 * ir * d));
  Path p;
  p.arc(cx, cy, r, r, base + a_outer, base + 2 * pi - a_outer);
  p.arc(ix, iy, ir, ir, base + pi + a_inner, base + pi - a_inner);
  return p;
}

void moon(Brush& b) {
  b.shape(crescent(27, 22.5f, 17.0f, 35.5f, 17.0f, 14.0f), rgb(92, 84, 190));
  b.shape(star(45.5f, 31.5f, 5.5f, 2.2f, 4, -pi / 2), rgb(250, 214, 90));
}

// A shooting star: the star high on the left, its trail sweeping down to the right.
void shooting_star(Brush& b) {
  const Colour trail = rgb(246, 170, 60);
  b.strokes({Path().move(27, 22).curve(35, 28, 42, 31, 52, 32), Path().move(23, 26).curve(29, 33, 36, 37, 46, 39.5f),
             Path().move(30, 16).curve(38, 20, 44, 22, 53, 22)},
            2.2f, trail);
  b.shape(star(20, 17, 14.0f, 6.0f, 5, -pi / 2 - 0.25f), rgb(240, 184, 24));
  b.detail(star(20, 17, 5.6f, 2.4f, 5, -pi / 2 - 0.25f), 1.1f, rgba(255, 244, 190, 0.9f), true);
}

// A rain cloud: the cloud rides high and slanting streaks of rain fill the space below it.
void rain_cloud(Brush& b) {
  const Colour c = rgb(122, 150, 196);
  b.strokes({Path().move(19, 31).line(15, 40), Path().move(29, 31).line(25, 40), Path().move(39, 31).line(35, 40)},
            2.4f, rgb(70, 140, 220));
  b.blob({circle_path(18, 19, 7.5f), circle_path(29, 12, 9.5f), circle_path(40, 17, 8.0f), circle_path(47, 22.5f, 5.5f),
          polygon({12, 20, 50, 20, 50, 28, 12, 28}), circle_path(13, 23, 5.0f)},
         c);
  b.detail(Path().arc(29, 12, 6.5f, 6.5f, pi * 1.05f, pi * 1.5f), 1.6f, rgba(255, 255, 255, 0.75f));
}

// A drop falling into the rings it has made on the water below.
void drop(Brush& b) {
  const Colour c = rgb(58, 140, 226);
  b.strokes({Path().arc(30, 37, 20, 4.2f, 0, 2 * pi).move(50, 37)}, 1.8f, lighter(c, 0.25f));
  Path p;
  p.move(30, 3.5f)
      .curve(32, 10, 38.5f, 15.5f, 38.5f, 24)
      .arc(30, 24, 8.5f, 8.5f, 0, pi)
      .curve(21.5f, 15.5f, 28, 10, 30, 3.5f);
  b.shape(p, c);
  b.detail(Path().arc(30, 24, 5.5f, 5.5f, pi * 0.62f, pi * 0.95f), 1.7f, rgba(255, 255, 255, 0.8f));
  b.dot(25.5f, 20, 1.1f, rgba(255, 255, 255, 0.8f));
}

void snowflake(Brush& b) {
  const Colour c = rgb(26, 166, 200);
  std::vector<Path> arms;
  for (int i = 0; i < 6; ++i) {
    const float a = pi * i / 3, ca = std::cos(a), sa = std::sin(a);
    const float bx = 30 + 10.5f * ca, by = 22.5f + 10.5f * sa;
    arms.push_back(Path().move(30, 22.5f).line(30 + 19 * ca, 22.5f + 18 * sa));
    for (float side : {-1.0f, 1.0f}) {
      const float ba = a + side * pi / 3.2f;
      arms.push_back(Path().move(bx, by).line(bx + 6.5f * std::cos(ba), by + 6.5f * std::sin(ba)));
    }
  }
  b.strokes(arms, 2.3f, c);
  b.dot(30, 22.5f, 3.2f, lighter(c, 0.5f));
}

void lightning(Brush& b) {
  b.shape(polygon({22, 3, 49, 26, 34, 26, 43, 42, 10, 16, 25, 16, 13, 3}), rgb(250, 210, 36));
}

void rainbow(Brush& b) {
  const float cx = 30, cy = 36;
  const Colour bands[] = {rgb(226, 62, 60), rgb(246, 196, 40), rgb(58, 120, 214)};
  const float outer = 21.0f, width = 3.5f, inner = outer - 3 * width;
  b.shape(Path().arc(cx, cy, outer, outer, pi, 2 * pi).arc(cx, cy, inner, inner, 2 * pi, pi), bands[0]);
  for (int i = 0; i < 3; ++i) {
    const float r1 = outer - i * width, r2 = r1 - width;
    b.patch(Path().arc(cx, cy, r1, r1, pi, 2 * pi).arc(cx, cy, r2, r2, 2 * pi, pi), bands[i]);
  }
  b.detail(Path().arc(cx, cy, outer, outer, pi, 2 * pi).arc(cx, cy, inner, inner, 2 * pi, pi), 2 * outline,
           line_of(rgb(120, 90, 140)), true);
  // Two small clouds where it touches the ground.
  b.blob({circle_path(10.5f, 37, 4.0f), circle_path(15.5f, 35.5f, 4.5f), circle_path(19.5f, 38.5f, 3.2f),
          polygon({7, 37.5f, 22, 37.5f, 22, 41, 7, 41})},
         white);
  b.blob({circle_path(40.5f, 38.5f, 3.2f), circle_path(44.5f, 35.5f, 4.5f), circle_path(49.5f, 37, 4.0f),
          polygon({38, 37.5f, 53, 37.5f, 53, 41, 38, 41})},
         white);
}

// ---------------------------------------------------------------- fire

// A camp fire: a broad flame standing on two short crossed logs.
void campfire(Brush& b) {
  const Colour wood = rgb(150, 92, 50);
  b.shape(polygon({15, 35, 17, 32, 46, 39, 44, 42}), wood);
  b.shape(polygon({43, 32, 45, 35, 16, 42, 14, 39}), wood);
  Path outer;
  outer.move(30, 36)
      .curve(20, 36, 16, 28, 19, 19)
      .curve(20.5f, 15, 22, 12, 22, 8)
      .curve(26, 11, 27, 14, 27, 17)
      .curve(29, 12, 32, 7, 31, 2.5f)
      .curve(38, 8, 45, 18, 42, 28)
      .curve(40.5f, 33, 36, 36, 30, 36);
  b.shape(outer, rgb(232, 76, 30));
  Path inner;
  inner.move(30, 35)
      .curve(24.5f, 35, 23, 30, 24.5f, 26)
      .curve(26.5f, 22.5f, 29.5f, 21, 30.5f, 17)
      .curve(35.5f, 22, 38, 26, 36.5f, 30.5f)
      .curve(35.5f, 33.5f, 33.5f, 35, 30, 35);
  b.patch(inner, rgb(252, 200, 58));
}

// ---------------------------------------------------------------- plants

// A fir of three tiers, its tip at (x, top).
Path fir(float x, float top, float bottom, float half_width) {
  const float h = bottom - top;
  return polygon({x,
                  top,
                  x + half_width * 0.55f,
                  top + h * 0.36f,
                  x + half_width * 0.32f,
                  top + h * 0.36f,
                  x + half_width * 0.8f,
                  top + h * 0.7f,
                  x + half_width * 0.5f,
                  top + h * 0.7f,
                  x + half_width,
                  bottom,
                  x - half_width,
                  bottom,
                  x - half_width * 0.5f,
                  top + h * 0.7f,
                  x - half_width * 0.8f,
                  top + h * 0.7f,
                  x - half_width * 0.32f,
                  top + h * 0.36f,
                  x - half_width * 0.55f,
                  top + h * 0.36f});
}

void leaf(Brush& b) {
  const Colour c = rgb(86, 170, 58);
  Path p;
  p.move(12, 39).curve(12, 23, 25, 8, 49, 5).curve(48, 23, 33, 38, 12, 39);
  b.shape(p, c);
  b.detail(Path().move(9, 42).line(12, 39).curve(22, 30, 32, 20, 44, 10), 1.5f, line_of(c));
  for (float t : {0.3f, 0.5f, 0.7f}) {
    const float x = 12 + 32 * t, y = 39 - 29 * t;
    b.detail(Path().move(x, y).line(x - 5, y - 6), 1.0f, line_of(c));
    b.detail(Path().move(x, y).line(x + 6, y + 4), 1.0f, line_of(c));
  }
}

// Bell flowers hanging from an arching stem: a hook of a shape that leans to the right.
void bells(Brush& b) {
  const Colour stem = rgb(70, 152, 66), bloom = rgb(236, 112, 168);
  const Path arch = Path().move(15, 40.5f).curve(14, 26, 18, 9, 31, 6).curve(40, 4, 47, 8, 50, 13);
  b.strokes({arch}, 2.2f, stem);
  Path leaf;
  leaf.move(15, 40).curve(9, 34, 7, 27, 9, 20).curve(14, 25, 16, 32, 15, 40);
  b.shape(leaf, stem);
  for (auto [x, y, r] : {std::tuple{29.0f, 7.0f, 5.6f}, {40.0f, 7.0f, 5.0f}, {49.0f, 13.0f, 4.2f}}) {
    Path bell;
    bell.move(x - r * 0.55f, y + r * 0.5f)
        .curve(x - r * 0.7f, y + r * 1.4f, x - r, y + r * 2.2f, x - r * 1.15f, y + r * 2.6f)
        .curve(x - r * 0.4f, y + r * 2.3f, x + r * 0.4f, y + r * 2.3f, x + r * 1.15f, y + r * 2.6f)
        .curve(x + r, y + r * 2.2f, x + r * 0.7f, y + r * 1.4f, x + r * 0.55f, y + r * 0.5f)
        .curve(x + r * 0.3f, y, x - r * 0.3f, y, x - r * 0.55f, y + r * 0.5f);
    b.shape(bell, bloom);
  }
}

void tulip(Brush& b) {
  const Colour stem = rgb(62, 150, 70);
  b.strokes({Path().move(30, 22).line(30, 41)}, 2.6f, stem);
  Path left;
  left.move(29, 41).curve(20, 40, 11, 34, 8, 24).curve(18, 25, 26, 31, 29, 41);
  b.shape(left, stem);
  b.shape(left.mirrored(30), stem);
  Path cup;
  cup.move(20, 4.5f)
      .line(25, 10)
      .line(30, 3.5f)
      .line(35, 10)
      .line(40, 4.5f)
      .curve(42, 13, 41, 21, 30, 24)
      .curve(19, 21, 18, 13, 20, 4.5f);
  b.shape(cup, rgb(218, 52, 98));
  b.detail(Path().move(30, 8).curve(28, 13, 28, 18, 30, 22), 1.1f, line_of(rgb(218, 52, 98)));
}

// A tall mushroom and a small one beside it, so the pair leans to one side, unlike the rounded caps elsewhere.
void mushroom(Brush& b) {
  const Colour stem = rgb(238, 222, 192), cap = rgb(212, 58, 42);
  Path tall;
  tall.move(20, 22).line(30, 22).curve(31, 30, 32, 36, 33, 41).line(17, 41).curve(18, 36, 19, 30, 20, 22);
  b.shape(tall, stem);
  Path small;
  small.move(43, 31).line(49, 31).curve(49.5f, 35, 50, 38, 51, 41).line(41, 41).curve(42, 38, 42.5f, 35, 43, 31);
  b.shape(small, stem);
  Path big_cap;
  big_cap.move(6, 24).curve(6, 11, 14, 4, 25, 4).curve(36, 4, 44, 11, 44, 24).curve(33, 27, 17, 27, 6, 24);
  b.shape(big_cap, cap);
  Path small_cap;
  small_cap.move(37, 32)
      .curve(37, 26, 41, 23, 46, 23)
      .curve(51, 23, 55, 26, 55, 32)
      .curve(50, 33.5f, 42, 33.5f, 37, 32);
  b.shape(small_cap, cap);
  for (auto [x, y, r] : {std::tuple{16.0f, 12.0f, 3.0f},
                         {27.0f, 9.0f, 2.4f},
                         {35.5f, 15.0f, 2.8f},
                         {24.0f, 18.5f, 2.2f},
                         {11.0f, 20.0f, 1.7f},
                         {45.0f, 27.0f, 1.6f},
                         {50.5f, 29.0f, 1.2f}})
    b.dot(x, y, r, white);
}

// A tall fir between two young ones, all on the same ground.
void pine(Brush& b) {
  const Colour trunk = rgb(132, 84, 46), green = rgb(36, 124, 76);
  b.shape(polygon({27.5f, 33, 32.5f, 33, 32.5f, 41.5f, 27.5f, 41.5f}), trunk);
  for (float x : {13.0f, 47.0f}) b.shape(polygon({x - 2, 35, x + 2, 35, x + 2, 41.5f, x - 2, 41.5f}), trunk);
  b.shape(fir(13, 18, 37, 8.0f), lighter(green, 0.15f));
  b.shape(fir(47, 18, 37, 8.0f), lighter(green, 0.15f));
  b.shape(fir(30, 3, 35, 14), green);
}

// A cactus in its clay pot, arms raised: a tall middle with branches no other picture has.
void cactus(Brush& b) {
  const Colour green = rgb(66, 150, 104);
  b.strokes({Path().move(30, 33).line(30, 8), Path().move(30, 26).line(16, 26).line(16, 14),
             Path().move(30, 21).line(44, 21).line(44, 10)},
            7.0f, green);
  b.detail(Path().move(30, 31).line(30, 8), 1.0f, rgba(255, 255, 255, 0.45f));
  b.dot(30, 4.8f, 2.4f, rgb(240, 96, 150));
  b.shape(polygon({22, 33, 38, 33, 36, 42, 24, 42}), rgb(200, 104, 60));
  b.shape(polygon({21, 31.5f, 39, 31.5f, 39, 35, 21, 35}), rgb(214, 120, 72));
}

void cherries(Brush& b) {
  const Colour stem = rgb(78, 140, 50);
  b.strokes({Path().move(19, 31).curve(20, 22, 26, 12, 34, 6), Path().move(40, 32).curve(39, 22, 37, 13, 34, 6)}, 1.8f,
            stem);
  Path leaf;
  leaf.move(34, 6).curve(38, 1, 46, 2, 49, 7).curve(44, 11, 38, 10, 34, 6);
  b.shape(leaf, stem);
  const Colour red = rgb(196, 26, 58);
  b.shape(circle_path(18, 33, 8.0f), red);
  b.shape(circle_path(40, 34, 7.5f), red);
  b.dot(15.5f, 30, 1.8f, rgba(255, 255, 255, 0.75f));
  b.dot(37.5f, 31, 1.7f, rgba(255, 255, 255, 0.75f));
}

// An apple with a big leaf lifted to the upper right, so its outline is more than a round fruit.
void apple(Brush& b) {
  Path body;
  body.move(26, 15)
      .curve(32, 10, 43, 12, 43, 25)
      .curve(43, 35, 36, 41.5f, 31, 40.5f)
      .curve(28.5f, 40, 25, 40, 22.5f, 40.5f)
      .curve(17, 41.5f, 9, 35, 9, 25)
      .curve(9, 12, 20, 10, 26, 15);
  b.shape(body, rgb(138, 190, 44));
  b.strokes({Path().move(26, 15).curve(27, 10, 29, 7, 32, 5)}, 2.2f, rgb(120, 78, 42));
  Path leaf;
  leaf.move(30, 8).curve(35, 1.5f, 46, 1.5f, 53, 6).curve(47, 14, 37, 15, 30, 8);
  b.shape(leaf, rgb(60, 140, 54));
  b.detail(Path().move(31, 8).curve(38, 7, 44, 7, 51, 6), 1.0f, line_of(rgb(60, 140, 54)));
  b.detail(Path().move(14, 21).curve(13, 26, 14, 31, 17, 35), 2.0f, rgba(255, 255, 230, 0.7f));
}

void grapes(Brush& b) {
  const Colour c = rgb(112, 56, 150);
  b.strokes({Path().move(30, 11).curve(29, 8, 28, 6, 25, 4)}, 2.0f, rgb(110, 80, 46));
  Path leaf;
  leaf.move(29, 9).curve(36, 3, 44, 5, 47, 9).curve(42, 13, 35, 13, 29, 9);
  b.shape(leaf, rgb(72, 150, 64));
  b.blob({circle_path(22, 15, 5), circle_path(31.5f, 14, 5), circle_path(41, 15, 5), circle_path(26.5f, 23, 5),
          circle_path(36, 23, 5), circle_path(31, 31, 5), circle_path(31, 38.5f, 3.8f)},
         c);
  for (auto [x, y] :
       {std::pair{22.0f, 15.0f}, {31.5f, 14.0f}, {41.0f, 15.0f}, {26.5f, 23.0f}, {36.0f, 23.0f}, {31.0f, 31.0f}})
    b.detail(Path().arc(x, y, 5, 5, 0, 2 * pi), 0.9f, line_of(c), true);
  for (auto [x, y] :
       {std::pair{20.5f, 13.5f}, {30.0f, 12.5f}, {39.5f, 13.5f}, {25.0f, 21.5f}, {34.5f, 21.5f}, {29.5f, 29.5f}})
    b.dot(x, y, 1.2f, rgba(255, 255, 255, 0.6f));
}

// ---------------------------------------------------------------- animals

void fish(Brush& b) {
  const Colour c = rgb(26, 152, 148);
  Path tail;
  tail.move(38, 22.5f).line(52, 11).curve(49, 18, 49, 27, 52, 34).line(38, 22.5f);
  b.shape(tail, c);
  b.shape(oval(25, 22.5f, 17, 11), c);
  Path fin;
  fin.move(20, 12.5f).curve(24, 7, 30, 7, 33, 13);
  b.strokes({fin}, 2.0f, c);
  b.detail(Path().move(16, 14).curve(13, 19, 13, 26, 16, 31), 1.3f, line_of(c));
  b.dot(12, 20.5f, 2.2f, palette::ink);
  b.dot(11.5f, 19.8f, 0.7f, white);
  for (float x : {22.0f, 28.0f, 34.0f})
    b.detail(Path().arc(x, 22.5f, 4, 4, -0.9f, 0.9f), 1.0f, rgba(255, 255, 255, 0.55f));
}

void bird(Brush& b) {
  const Colour c = rgb(56, 112, 200);
  Path tail;
  tail.move(40, 24).line(53, 15).line(51, 22).line(54, 27).line(41, 31);
  b.shape(tail, c);
  Path body;
  body.move(12, 17)
      .curve(12, 9, 24, 6, 27, 14)
      .curve(32, 18, 40, 18, 44, 24)
      .curve(44, 35, 34, 41, 24, 40)
      .curve(14, 39, 12, 28, 12, 17);
  b.shape(body, c);
  b.shape(polygon({12, 14.5f, 5, 17.5f, 12, 19.5f}), rgb(246, 164, 40));
  Path wing;
  wing.move(23, 25).curve(29, 20, 38, 22, 40, 27).curve(35, 32, 28, 32, 23, 25);
  b.shape(wing, lighter(c, 0.25f));
  b.patch(Path().move(16, 28).curve(20, 37, 30, 39, 36, 36).curve(30, 34, 20, 32, 16, 28), rgb(250, 236, 210));
  b.dot(18, 14.5f, 2.0f, palette::ink);
  b.dot(17.5f, 14, 0.6f, white);
  b.detail(Path().move(22, 40).line(21, 43), 1.3f, palette::ink);
  b.detail(Path().move(28, 40).line(28, 43), 1.3f, palette::ink);
}

void butterfly(Brush& b) {
  const Colour wings = rgb(236, 124, 34);
  Path upper;
  upper.move(29, 21).curve(22, 8, 12, 3, 7, 7).curve(4, 12, 8, 21, 29, 23);
  Path lower;
  lower.move(29, 24).curve(16, 24, 9, 30, 11, 36).curve(14, 41, 24, 37, 29, 26);
  b.blob({upper, lower, upper.mirrored(30), lower.mirrored(30)}, wings);
  for (bool right : {false, true}) {
    const Path spot = oval(14, 11, 3.2f, 2.4f, 0.5f);
    b.patch(right ? spot.mirrored(30) : spot, rgb(252, 214, 120));
    const Path vein = Path().move(28, 22).curve(22, 16, 16, 12, 9, 9);
    b.detail(right ? vein.mirrored(30) : vein, 1.0f, line_of(wings));
  }
  b.shape(oval(30, 23.5f, 2.4f, 10), palette::ink);
  b.detail(Path().move(29.5f, 14).curve(28, 9, 26, 6, 24, 5), 1.1f, palette::ink);
  b.detail(Path().move(30.5f, 14).curve(32, 9, 34, 6, 36, 5), 1.1f, palette::ink);
}

void snail(Brush& b) {
  const Colour body = rgb(168, 176, 124);
  Path foot;
  foot.move(6, 39.5f)
      .curve(6, 34, 9, 31, 13, 29.5f)
      .line(12, 22)
      .curve(12, 20, 14, 19, 15.5f, 21)
      .line(19, 32)
      .line(50, 35)
      .curve(54, 36, 54, 39.5f, 50, 40)
      .line(6, 39.5f);
  b.shape(foot, body);
  b.detail(Path().move(12.5f, 22).line(9, 14), 1.2f, line_of(body));
  b.detail(Path().move(15, 21).line(16.5f, 13), 1.2f, line_of(body));
  b.dot(9, 14, 1.5f, line_of(body));
  b.dot(16.5f, 13, 1.5f, line_of(body));
  const Colour shell = rgb(206, 122, 52);
  b.shape(circle_path(36, 21.5f, 12.5f), shell);
  Path spiral;
  for (int i = 0; i <= 60; ++i) {
    const float a = pi * 0.5f + i * pi / 20, r = 10.8f - i * 0.155f;
    spiral.move(36 + r * std::cos(a) * 0.95f, 21.5f + r * std::sin(a) * 0.95f);
  }
  b.detail(spiral, 1.6f, line_of(shell));
}

void bee(Brush& b) {
  const Colour wing = rgb(200, 226, 244);
  b.blob({oval(24, 12, 6.5f, 8.5f, -0.5f), oval(38, 11, 6.5f, 8.5f, 0.5f)}, wing);
  const Colour gold = rgb(246, 190, 28);
  const Path body = oval(33, 27.5f, 17, 11);
  b.shape(body, gold);
  for (float x : {27.0f, 35.0f}) {
    Path band;
    band.move(x, 16.5f)
        .curve(x + 2, 22, x + 2, 33, x, 38.5f)
        .line(x + 4.5f, 38.5f)
        .curve(x + 6.5f, 33, x + 6.5f, 22, x + 4.5f, 16.5f);
    b.patch(band, palette::ink);
  }
  b.detail(body, 2 * outline, line_of(gold), true);
  b.shape(circle_path(15, 26, 6.0f), palette::ink);
  b.shape(polygon({49, 25.5f, 55.5f, 27.5f, 49, 29.5f}), palette::ink);
  b.dot(13.5f, 24.5f, 1.3f, white);
}

// ---------------------------------------------------------------- things of the world

// A broad feather leaning the other way from the leaf, its quill to the lower right.
void feather(Brush& b) {
  const Colour c = rgb(52, 132, 176);
  Path vane;
  vane.move(8, 5).curve(4, 16, 12, 32, 36, 38).curve(42, 33, 40, 14, 8, 5);
  b.shape(vane, c);
  b.patch(Path().move(12, 9).curve(11, 15, 14, 21, 20, 25).curve(20, 19, 17, 13, 12, 9), lighter(c, 0.3f));
  b.strokes({Path().move(49, 40.5f).line(38, 36).curve(28, 28, 18, 18, 8, 5)}, 1.6f, rgb(236, 226, 200));
  for (float t : {0.35f, 0.55f, 0.75f}) {
    const float x = 38 - 28 * t, y = 36 - 30 * t;
    b.detail(Path().move(x, y).line(x - 5, y + 5), 1.1f, line_of(c));
    b.detail(Path().move(x, y).line(x + 5, y - 3), 1.1f, line_of(c));
  }
}

void mountain(Brush& b) {
  const Colour rock = rgb(100, 114, 146);
  const Path back = polygon({29, 30, 42, 16, 55, 38, 32, 38});
  const Path front = polygon({5, 39, 21, 4, 38, 39});
  b.shape(back, darker(rock, 0.12f));
  b.shape(front, rock);
  b.patch(polygon({15.8f, 15, 21, 4, 26.2f, 15, 23, 13, 20.5f, 16, 18.5f, 13.5f}), white);
  b.patch(polygon({38.4f, 20, 42, 16, 45.6f, 21, 43.5f, 20, 41.5f, 22}), white);
  b.detail(Path().move(5, 39).line(55, 39), 1.4f, line_of(rock));
}

void wave(Brush& b) {
  const Colour c = rgb(34, 82, 168);
  Path water;
  water.move(6, 40)
      .curve(6, 22, 16, 8, 32, 8)
      .curve(44, 8, 50, 16, 48, 24)
      .curve(46, 30, 38, 30, 36, 24)
      .curve(35, 20, 38, 17, 41, 19)
      .curve(38, 13, 28, 14, 24, 24)
      .curve(21, 32, 28, 38, 54, 38)
      .line(54, 41)
      .line(6, 41);
  b.shape(water, c);
  b.detail(Path().move(12, 30).curve(13, 20, 20, 13, 30, 12), 1.7f, rgba(255, 255, 255, 0.75f));
  b.dot(44, 22, 1.3f, rgba(255, 255, 255, 0.8f));
}

// A kite high on the right, its tail of bows swinging straight down below it.
void kite(Brush& b) {
  b.strokes({Path().move(40, 28).curve(34, 34, 47, 36, 42, 41)}, 1.3f, rgb(120, 100, 80));
  for (auto [x, y] : {std::pair{37.5f, 33.0f}, {45.0f, 38.5f}})
    b.shape(polygon({x - 4, y - 3, x + 4, y + 3, x + 4, y - 3, x - 4, y + 3}), rgb(60, 150, 210));
  const Colour red = rgb(226, 58, 64), gold = rgb(250, 196, 48);
  b.shape(polygon({40, 3, 53, 13.5f, 40, 29, 27, 13.5f}), red);
  b.patch(polygon({40, 3, 40, 13.5f, 27, 13.5f}), gold);
  b.patch(polygon({40, 13.5f, 53, 13.5f, 40, 29}), gold);
  b.detail(Path().move(40, 3).line(40, 29), 1.0f, line_of(red));
  b.detail(Path().move(27, 13.5f).line(53, 13.5f), 1.0f, line_of(red));
}

// A gold ring with a violet stone: the only face with a hole through it.
void ring(Brush& b) {
  const Colour gold = rgb(232, 180, 48);
  Path band;
  band.arc(30, 27, 13.5f, 12.5f, 0, 2 * pi);
  b.strokes({Path(band).move(30 + 13.5f, 27)}, 4.2f, gold);
  b.detail(Path().arc(30, 27, 13.5f, 12.5f, pi * 0.7f, pi * 1.1f), 1.2f, rgba(255, 250, 220, 0.85f));
  const Colour stone = rgb(156, 70, 196);
  b.shape(polygon({23, 5, 37, 5, 42, 10.5f, 30, 20, 18, 10.5f}), stone);
  b.patch(polygon({23, 5, 37, 5, 34, 10.5f, 26, 10.5f}), lighter(stone, 0.35f));
  b.detail(Path().move(18, 10.5f).line(42, 10.5f), 1.0f, line_of(stone));
  b.detail(Path().move(26, 10.5f).line(30, 20).line(34, 10.5f), 1.0f, line_of(stone));
}

// Face kind k is drawn by faces[k - 1]. Each shape was chosen and placed so that every two outlines differ
// in at least 15 % of the slot (the asset tests measure it), so a change here is best checked there.
const std::function<void(Brush&)> faces[face_kind_count] = {
    sun,       moon,  shooting_star, rain_cloud, drop,     snowflake, lightning, rainbow, campfire, leaf,
    bells,     tulip, mushroom,      pine,       cactus,   cherries,  apple,     grapes,  fish,     bird,
    butterfly, snail, bee,           feather,    mountain, wave,      kite,      ring};

}  // namespace

void paint_face(Sketch& s, int kind, float x, float y) {
  Brush b(s, x, y);
  faces[kind - 1](b);
}

void paint_faces(const Canvas& atlas) {
  for (int kind = 1; kind <= face_kind_count; ++kind) {
    const Region where = face_region(kind);
    Sketch s(atlas, where.w, where.h, scale);
    Brush b(s);
    faces[kind - 1](b);
    s.resolve_into(atlas, where.x, where.y);
  }
}
