// Keeping finished pictures and showing them again while nothing in them changed.
#pragma once

#include <allegro5/allegro.h>

// On in the game. Tests turn it off to compare every frame against a picture drawn anew.
extern bool reuse_pictures;

// Copies a picture whose every pixel is opaque onto the current target at (0, 0). With no blending
// the pixels come out the same as a blended copy, at a fraction of the cost; straightforward
// drawing (reuse_pictures off) blends as usual.
void copy_opaque(ALLEGRO_BITMAP* picture);

// A picture kept between frames, the size of the screen, made on first use. `kept` is null again
// once forget_kept_pictures has run, which tells its owner that the picture must be composed anew.
ALLEGRO_BITMAP* keep_picture(ALLEGRO_BITMAP*& kept);
// Destroys every kept picture (at tear-down, or when the assets they were made from go).
void forget_kept_pictures();
// Counts the calls of forget_kept_pictures, so what was worked out from the old assets is redone.
int kept_pictures_generation();
