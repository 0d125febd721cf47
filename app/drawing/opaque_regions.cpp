// Reading a region's pixels once, and remembering whether they were all opaque.
#include "app/drawing/opaque_regions.h"

#include <cstdint>
#include <vector>

namespace {

struct OpaqueRegion {
  ALLEGRO_BITMAP* picture;
  int x, y, w, h;
  bool opaque;
};
// Keyed by the bitmap's address, which a later bitmap may be given again, so the list has to be
// emptied when pictures are destroyed.
std::vector<OpaqueRegion> worked_out;

bool every_pixel_opaque(ALLEGRO_BITMAP* picture, int x, int y, int w, int h) {
  if (x < 0 || y < 0 || x + w > al_get_bitmap_width(picture) || y + h > al_get_bitmap_height(picture)) return false;
  // Asking for a fixed format puts alpha in the fourth byte of every pixel, whatever format the
  // bitmap itself has.
  ALLEGRO_LOCKED_REGION* region =
      al_lock_bitmap_region(picture, x, y, w, h, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_READONLY);
  if (!region) return false;
  bool opaque = true;
  for (int j = 0; j < h && opaque; ++j) {
    // Rows are stepped by pitch, not by 4 * w, since a locked row may be padded or the pitch
    // negative.
    const auto* row = static_cast<const uint8_t*>(region->data) + j * region->pitch;
    for (int i = 0; i < w; ++i)
      if (row[4 * i + 3] != 255) {
        opaque = false;
        break;
      }
  }
  al_unlock_bitmap(picture);
  return opaque;
}

}  // namespace

bool region_is_opaque(ALLEGRO_BITMAP* picture, int x, int y, int w, int h) {
  if (!picture) return false;
  for (const OpaqueRegion& known : worked_out)
    if (known.picture == picture && known.x == x && known.y == y && known.w == w && known.h == h) return known.opaque;
  const bool opaque = every_pixel_opaque(picture, x, y, w, h);
  // A negative answer is kept too, including one from a failed lock.
  worked_out.push_back({picture, x, y, w, h, opaque});
  return opaque;
}

void forget_opaque_regions() { worked_out.clear(); }
