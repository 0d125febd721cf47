// Keeping finished pictures, and copying opaque ones without blending.
#include "app/picture_reuse.h"

#include <vector>

bool reuse_pictures = true;

void copy_opaque(ALLEGRO_BITMAP* picture) {
  if (!reuse_pictures) {
    al_draw_bitmap(picture, 0, 0, 0);
    return;
  }
  int op, source, destination;
  al_get_blender(&op, &source, &destination);
  // One times the source plus zero times the target, so the picture replaces what was there; the
  // blender outlasts this call, so the caller's is put back.
  al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_ZERO);
  al_draw_bitmap(picture, 0, 0, 0);
  al_set_blender(op, source, destination);
}

namespace {
// Holds the addresses of the owners' own pointers, so forgetting can null them; each must outlive
// its entry here.
std::vector<ALLEGRO_BITMAP**> kept_pictures;
int generation = 0;
}  // namespace

int kept_pictures_generation() { return generation; }

ALLEGRO_BITMAP* keep_picture(ALLEGRO_BITMAP*& kept) {
  if (!kept) {
    kept = al_create_bitmap(800, 600);
    kept_pictures.push_back(&kept);
  }
  return kept;
}

void forget_kept_pictures() {
  for (ALLEGRO_BITMAP** kept : kept_pictures) {
    al_destroy_bitmap(*kept);
    *kept = nullptr;
  }
  kept_pictures.clear();
  // Rises even when no picture was kept.
  ++generation;
}
