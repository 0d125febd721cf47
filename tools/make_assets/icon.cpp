// The application icon: a matching pair of the game's own tiles, the one behind already chosen, both
// showing the sun. Drawn from one design at every size, so each size is sharp rather than shrunk.
#include <algorithm>

#include "art.h"

namespace {

// The design's square, in the units of the atlas (a tile's top is 60 x 45, its body 68 x 53).
constexpr float design = 84;
// The face every tile of the icon shows: the sun, kind 1, the brightest and simplest shape at 48 pixels.
constexpr int icon_face = 1;

}  // namespace

ALLEGRO_BITMAP* paint_icon(int size) {
  // Enough fine pixels for soft edges at every size, without a huge bitmap for the largest.
  const int scale = std::max(2, 512 / size);
  Sketch s(size, size, scale, static_cast<float>(size) / design);
  paint_tile(s, 15, 3, true);
  paint_face(s, icon_face, 15, 3);
  paint_tile(s, 2, 28, false);
  paint_face(s, icon_face, 2, 28);
  ALLEGRO_BITMAP* icon = new_picture(size, size);
  s.resolve_into(icon, 0, 0);
  return icon;
}
