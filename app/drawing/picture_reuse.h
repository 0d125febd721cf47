// Keeping finished pictures and showing them again while nothing in them changed.
#pragma once

#include <allegro5/allegro.h>

#include "app/desktop/passes.h"  // reuse_pictures

// Copies a finished picture onto the current target at (0, 0). A picture known to be opaque in every
// pixel goes without blending: the pixels come out the same as a blended copy, at a fraction of the
// cost. Any other picture is blended as usual, so where it is transparent the target keeps what it
// had; so is every picture in the straightforward drawing (reuse_pictures off).
void copy_picture(ALLEGRO_BITMAP* picture, bool opaque);

// Whether the backdrop of a frame covers all of it with opaque pixels: the whole background unscaled
// (the menu, and play on a built-in layout), or its top-left corner scaled to the frame (play on the
// user's or the editor's layout, and the editor). A smaller or see-through background leaves part
// of the frame showing what lay there before.
bool background_covers_frame();
bool backdrop_corner_covers_frame();

// A picture kept between frames, the size of the frame as shown, made on first use, transparent until drawn
// on. `kept` is null again once forget_kept_pictures has run, which tells its owner that the picture
// must be composed anew.
ALLEGRO_BITMAP* keep_picture(ALLEGRO_BITMAP*& kept);
// Destroys every kept picture (at tear-down, or when the assets they were made from go).
void forget_kept_pictures();
