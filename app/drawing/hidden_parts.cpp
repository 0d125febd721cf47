// What later tiles hide, worked out from the pixels of the tile picture each scale draws from.
#include "app/drawing/hidden_parts.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "app/assets/handles.h"
#include "app/drawing/shown_pictures.h"
#include "board/atlas.h"

namespace {

// For each set of later neighbours present: whether their opaque pixels cover every pixel the tile's
// body would draw, and whether they cover its whole top, where the face goes. Worked out from the
// tile picture, so a body with rounded or see-through corners simply hides less.
struct HiddenDraws {
  bool whole[later_neighbour_patterns] = {};
  bool face[later_neighbour_patterns] = {};
};

// `factor` pixels of `picture` make one pixel of the atlas: the tiles are drawn from it one to one.
HiddenDraws work_out_hidden_draws(ALLEGRO_BITMAP* picture, int factor) {
  const int w = tile_body.w * factor, h = tile_body.h * factor;
  const int body_x = tile_body.x * factor, body_y = tile_body.y * factor;
  // Where an atlas is too small for the tile, what the library draws is not known: such a pixel may
  // show, and cannot be counted on to hide another.
  constexpr unsigned char unknown = 1;
  std::vector<unsigned char> alpha(static_cast<size_t>(w) * h, unknown);
  const int read_w = std::clamp(al_get_bitmap_width(picture) - body_x, 0, w);
  const int read_h = std::clamp(al_get_bitmap_height(picture) - body_y, 0, h);
  if (read_w > 0 && read_h > 0) {
    al_lock_bitmap_region(picture, body_x, body_y, read_w, read_h, ALLEGRO_PIXEL_FORMAT_ANY, ALLEGRO_LOCK_READONLY);
    for (int j = 0; j < read_h; ++j)
      for (int i = 0; i < read_w; ++i) {
        unsigned char r, g, b, a;
        al_unmap_rgba(al_get_pixel(picture, body_x + i, body_y + j), &r, &g, &b, &a);
        alpha[j * w + i] = a;
      }
    al_unlock_bitmap(picture);
  }
  auto opaque_at = [&](int i, int j) { return i >= 0 && j >= 0 && i < w && j < h && alpha[j * w + i] == 255; };

  HiddenDraws hidden;
  for (int pattern = 0; pattern < later_neighbour_patterns; ++pattern) {
    auto covered = [&](int i, int j) {
      for (size_t k = 0; k < std::size(later_neighbours); ++k) {
        if (!(pattern >> k & 1)) continue;
        const LaterNeighbour& n = later_neighbours[k];
        const int dx = (face_width * n.column - layer_offset * n.layer) * factor;
        const int dy = (face_height * n.row - layer_offset * n.layer) * factor;
        if (opaque_at(i - dx, j - dy)) return true;
      }
      return false;
    };
    bool body = true, face = true;
    for (int j = 0; j < h && (body || face); ++j)
      for (int i = 0; i < w; ++i) {
        if (covered(i, j)) continue;
        if (alpha[j * w + i] != 0) body = false;
        if (i < face_width * factor && j < face_height * factor) face = false;
      }
    // The face is drawn over the body, so a tile is hidden whole only when its top is covered too.
    hidden.whole[pattern] = body && face;
    hidden.face[pattern] = face;
  }
  return hidden;
}

struct WorkedOut {
  ALLEGRO_BITMAP* atlas;
  int generation;
  double scale;
  HiddenDraws hidden;
};
std::vector<WorkedOut> worked_out;

// Worked out once per atlas and scale; tests load a new atlas for every case.
const HiddenDraws& hidden_draws(double scale) {
  for (const WorkedOut& known : worked_out)
    if (known.atlas == atlas && known.generation == shown_pictures_generation() && known.scale == scale)
      return known.hidden;
  // Two scales at most are in use at once: the one drawn at, and the one drawn again at.
  if (worked_out.size() >= 2) worked_out.erase(worked_out.begin());
  const ShownPicture shown = shown_picture(atlas, scale);
  worked_out.push_back({atlas, shown_pictures_generation(), scale,
                        shown.factor == scale ? work_out_hidden_draws(shown.bitmap, shown.factor) : HiddenDraws{}});
  return worked_out.back().hidden;
}

}  // namespace

bool tile_part_hidden(int covered_by, bool face, double scale) {
  if (covered_by <= 0 || covered_by >= later_neighbour_patterns) return false;
  const HiddenDraws& hidden = hidden_draws(scale);
  return face ? hidden.face[covered_by] : hidden.whole[covered_by];
}

void prepare_for_scale(double scale) {
  prepare_shown_pictures(scale);
  if (atlas) hidden_draws(scale);
}
