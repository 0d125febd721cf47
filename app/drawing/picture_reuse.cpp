// Keeping finished pictures, and copying opaque ones without blending.
#include "app/drawing/picture_reuse.h"

#include <cstdint>
#include <vector>

#include "app/desktop/frame_view.h"
#include "app/drawing/canvas.h"
#include "app/drawing/draw.h"
#include "app/drawing/shown_pictures.h"
#include "app/game.h"
#include "board/atlas.h"

bool reuse_pictures = true;

void copy_picture(ALLEGRO_BITMAP* picture, bool opaque) { draw_copy(picture, reuse_pictures && opaque); }

namespace {
std::vector<ALLEGRO_BITMAP**> kept_pictures;
int generation = 0;

struct OpaqueRegion {
  ALLEGRO_BITMAP* picture;
  int generation, x, y, w, h;
  bool opaque;
};
std::vector<OpaqueRegion> worked_out;

bool every_pixel_opaque(ALLEGRO_BITMAP* picture, int x, int y, int w, int h) {
  if (x < 0 || y < 0 || x + w > al_get_bitmap_width(picture) || y + h > al_get_bitmap_height(picture)) return false;
  ALLEGRO_LOCKED_REGION* region =
      al_lock_bitmap_region(picture, x, y, w, h, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_READONLY);
  if (!region) return false;
  bool opaque = true;
  for (int j = 0; j < h && opaque; ++j) {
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
    if (known.picture == picture && known.generation == generation && known.x == x && known.y == y && known.w == w &&
        known.h == h)
      return known.opaque;
  const bool opaque = every_pixel_opaque(picture, x, y, w, h);
  worked_out.push_back({picture, generation, x, y, w, h, opaque});
  return opaque;
}

bool background_covers_frame() { return region_is_opaque(background, 0, 0, 800, 600); }

bool backdrop_corner_covers_frame() {
  return region_is_opaque(background, backdrop_corner.x, backdrop_corner.y, backdrop_corner.w, backdrop_corner.h);
}

int kept_pictures_generation() { return generation; }

ALLEGRO_BITMAP* keep_picture(ALLEGRO_BITMAP*& kept) {
  if (!kept) {
    kept = al_create_bitmap(frame_view().width, frame_view().height);
    kept_pictures.push_back(&kept);
    track_kept_picture(&kept);
    ALLEGRO_BITMAP* target = al_get_target_bitmap();
    al_set_target_bitmap(kept);
    draw_clear(al_map_rgba(0, 0, 0, 0));
    al_set_target_bitmap(target);
  }
  return kept;
}

void forget_kept_pictures() {
  for (ALLEGRO_BITMAP** kept : kept_pictures) {
    al_destroy_bitmap(*kept);
    *kept = nullptr;
  }
  kept_pictures.clear();
  forget_canvases();
  forget_shown_pictures();
  worked_out.clear();
  ++generation;
}
