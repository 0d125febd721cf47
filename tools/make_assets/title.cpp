// The title banner, "Orvessa" in letters of our own, and the emblem behind the menu entries.
#include <algorithm>
#include <cmath>
#include <vector>

#include "art.h"
#include "board/atlas.h"

namespace {

constexpr float pi = 3.14159265358979f;

// ---------------------------------------------------------------- the banner

// The letters are single strokes of even weight with round ends, set on a baseline, and drawn three times:
// a dark casing, a gold body that darkens towards the baseline, and a thin pale line inside the upper
// left of each stroke, like light on an inlay.
constexpr float baseline = 45, x_height = 21, cap_top = 9;
constexpr float weight = 5.6f;

struct Letters {
  std::vector<Path> strokes;
  std::vector<Path> sparkles;  // small four-point stars that are filled, not stroked
};

Path ring_path(float cx, float cy, float rx, float ry, float from = 0, float to = 2 * pi) {
  Path p;
  p.arc(cx, cy, rx, ry, from, to);
  return p;
}

Path four_point_star(float cx, float cy, float r) {
  Path p;
  for (int i = 0; i < 8; ++i) {
    const float a = -pi / 2 + pi * i / 4, d = i % 2 ? r * 0.28f : r;
    p.move(cx + d * std::cos(a), cy + d * std::sin(a));
  }
  return p;
}

Letters title_letters() {
  Letters l;
  const float mid = (x_height + baseline) / 2;  // middle of the small letters
  const float h = (baseline - x_height) / 2;    // their half height
  float x = 8;
  // O: a tall oval with a star caught inside it.
  l.strokes.push_back(ring_path(x + 17, (cap_top + baseline) / 2, 16, (baseline - cap_top) / 2));
  l.sparkles.push_back(four_point_star(x + 17, (cap_top + baseline) / 2, 8.5f));
  x += 40;
  // r: a stem and a shoulder that rises to the right.
  l.strokes.push_back(Path().move(x, x_height).line(x, baseline));
  l.strokes.push_back(Path().move(x, mid + 1).curve(x + 1, x_height + 1, x + 9, x_height - 1, x + 14, x_height + 2));
  x += 20;
  // v
  l.strokes.push_back(Path().move(x, x_height).line(x + 10, baseline).line(x + 20, x_height));
  x += 27;
  // e: a bar across the middle and a bowl open at the lower right.
  l.strokes.push_back(Path().move(x, mid).line(x + 2 * h - 1, mid).arc(x + h, mid, h, h, 0, -1.75f * pi));
  x += 2 * h + 7;
  // s, twice
  for (int i = 0; i < 2; ++i) {
    l.strokes.push_back(Path()
                            .move(x + 16, x_height + 3)
                            .curve(x + 13, x_height - 0.5f, x + 2, x_height - 1, x + 1.5f, x_height + 6)
                            .curve(x + 1, mid + 1, x + 17, mid - 1, x + 17, baseline - 6)
                            .curve(x + 17, baseline + 1, x + 3, baseline + 1, x, baseline - 3));
    x += 25;
  }
  // a: a round bowl against a straight stem.
  l.strokes.push_back(ring_path(x + h, mid, h, h));
  l.strokes.push_back(Path().move(x + 2 * h, x_height).line(x + 2 * h, baseline));
  return l;
}

void paint_banner(const Canvas& atlas) {
  constexpr int scale = 6;
  const Letters letters = title_letters();
  const Colour casing = rgb(40, 30, 44);
  // A soft shadow below and to the right, then the casing.
  Sketch base(atlas, title_banner.w, title_banner.h, scale);
  for (int i = 3; i >= 1; --i)
    for (const Path& p : letters.strokes)
      base.stroke(p.moved(1.5f * i, 2.0f * i), weight + 5, rgba(8, 10, 20, 0.16f), false);
  for (const Path& p : letters.strokes) base.stroke(p, weight + 2.8f, casing, false);
  for (const Path& p : letters.sparkles) {
    base.fill(p, casing);
    base.stroke(p, 2.6f, casing, true);
  }
  // The gold body on a layer of its own, so its shading stays inside the strokes.
  Sketch gold(atlas, title_banner.w, title_banner.h, scale);
  for (const Path& p : letters.strokes) gold.stroke(p, weight, rgb(255, 255, 255), false);
  for (const Path& p : letters.sparkles) gold.fill(p, rgb(255, 255, 255));
  gold.blend(Blend::atop);
  gold.gradient(0, cap_top - 2, title_banner.w, cap_top - 2, rgb(255, 240, 190), rgb(255, 240, 190), rgb(214, 140, 44),
                rgb(214, 140, 44));
  gold.gradient(0, cap_top - 2, title_banner.w, baseline + 4, rgb(255, 244, 200), rgb(255, 236, 176), rgb(206, 128, 40),
                rgb(220, 146, 52));
  for (const Path& p : letters.strokes) gold.stroke(p.moved(-0.9f, -0.9f), 1.2f, rgba(255, 252, 236, 0.75f), false);
  gold.blend(Blend::over);
  base.place(gold);
  base.resolve_into(atlas, title_banner.x, title_banner.y);
}

// ---------------------------------------------------------------- the menu emblem

// The emblem stands behind the black menu entries and their pale yellow hover colour, so the field under
// the entries (rows 6 to 55 of the picture, drawn three times larger) is one calm middle tone: a hanging
// scroll of jade cloth, as wide as the longest entry, between two wooden rods that sit in the bands the
// entries leave free. It is enlarged without smoothing, so it is made of large shapes with short soft edges.
void paint_emblem(const Canvas& atlas) {
  constexpr int scale = 8;
  const float w = menu_picture.w, h = menu_picture.h;
  Sketch s(atlas, menu_picture.w, menu_picture.h, scale);
  const Colour cloth = rgb(76, 126, 119), rim = rgb(26, 44, 50), light = rgb(168, 206, 194);
  const float top = 3, bottom = h - 5;
  // The cloth's shadow, then the cloth with a woven border a little inside its edge.
  s.rect(2.5f, top + 1.5f, w - 0.5f, bottom + 1.5f, rgba(8, 14, 20, 0.45f));
  s.paint([&](float x, float y) -> Colour {
    if (x < 1.5f || x > w - 2 || y < top || y > bottom) return {0, 0, 0, 0};
    Colour c = mix(lighter(cloth, 0.03f), darker(cloth, 0.05f), (y - top) / (bottom - top));
    const float edge = std::min({x - 1.5f, w - 2 - x, y - top, bottom - y});
    if (edge < 0.8f) c = mix(c, rim, 0.5f);
    if (edge > 2.2f && edge < 3.0f) c = mix(c, light, 0.35f);
    return c;
  });
  // The rods: turned wood with a brass knob at each end.
  const Colour wood = rgb(120, 78, 46), brass = rgb(222, 178, 84);
  for (float y : {top, bottom}) {
    s.rounded_rect(0.5f, y - 2.2f, w - 0.5f, y + 2.2f, 2.0f, rim);
    s.fill_shaded(Path().move(1.5f, y - 1.4f).line(w - 1.5f, y - 1.4f).line(w - 1.5f, y + 1.4f).line(1.5f, y + 1.4f),
                  [&](float, float yy) { return yy < y ? lighter(wood, 0.3f) : darker(wood, 0.15f); });
    for (float x : {2.5f, w - 2.5f}) {
      s.disc(x, y, 2.6f, rim);
      s.disc(x - 0.2f, y - 0.2f, 1.9f, brass);
    }
  }
  s.resolve_into(atlas, menu_picture.x, menu_picture.y);
}

}  // namespace

void paint_title(const Canvas& atlas) { paint_banner(atlas); }

void paint_menu_picture(const Canvas& atlas) { paint_emblem(atlas); }
