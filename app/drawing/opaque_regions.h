// Which regions of a picture are opaque in every pixel.
#pragma once

#include <allegro5/allegro.h>

// Whether the region (x, y, w, h) lies inside `picture` and every pixel of it is opaque: a backdrop
// drawn from it then covers all it is drawn over. Worked out once per picture and region.
bool region_is_opaque(ALLEGRO_BITMAP* picture, int x, int y, int w, int h);
// Forgets what was worked out (the pictures are going).
void forget_opaque_regions();
