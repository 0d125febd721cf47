// Keeping finished pictures, and copying opaque ones without blending.
#include "app/drawing/picture_reuse.h"

#include <vector>

#include "app/assets/handles.h"
#include "app/desktop/frame_view.h"
#include "app/drawing/canvas.h"
#include "app/drawing/draw.h"
#include "app/drawing/opaque_regions.h"
#include "app/drawing/shown_pictures.h"
#include "board/atlas.h"

void copy_picture(ALLEGRO_BITMAP* picture, bool opaque) { draw_copy(picture, reuse_pictures && opaque); }

namespace {
// Holds the addresses of the owners' pointers, so that forget_kept_pictures can set them to null;
// each pointer must stay where it is until then.
std::vector<ALLEGRO_BITMAP**> kept_pictures;
}  // namespace

bool background_covers_frame() { return region_is_opaque(background, 0, 0, 800, 600); }

bool backdrop_corner_covers_frame() {
  return region_is_opaque(background, backdrop_corner.x, backdrop_corner.y, backdrop_corner.w, backdrop_corner.h);
}

ALLEGRO_BITMAP* keep_picture(ALLEGRO_BITMAP*& kept) {
  if (!kept) {
    kept = al_create_bitmap(frame_view().width, frame_view().height);
    kept_pictures.push_back(&kept);
    track_kept_picture(&kept);
    // Clearing works on the current target, so the new bitmap takes that place for a moment and
    // the caller's target is put back.
    ALLEGRO_BITMAP* target = al_get_target_bitmap();
    al_set_target_bitmap(kept);
    draw_clear(al_map_rgba(0, 0, 0, 0));
    al_set_target_bitmap(target);
  }
  return kept;
}

void forget_kept_pictures() {
  // frame_buffer may still owe copies of the pictures about to go.
  paint_frame_buffer();
  for (ALLEGRO_BITMAP** kept : kept_pictures) {
    al_destroy_bitmap(*kept);
    *kept = nullptr;
  }
  kept_pictures.clear();
  forget_canvases();
  // This also raises the generation, so hidden parts are worked out anew even if the next atlas
  // lands at the same address.
  forget_shown_pictures();
  forget_opaque_regions();
}
