// The atlas, the background and the fonts as the window shows them: drawn at the frame's shown scale.
#pragma once

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>

// A picture to draw a region from at some scale, and how many of its pixels make one pixel of the
// picture it stands for (1, 2 or 3).
struct ShownPicture {
  ALLEGRO_BITMAP* bitmap;
  int factor;
};

// How fine a picture the scale needs: 1 up to 1x, 2 up to 2x, 3 beyond.
int finer_factor(double scale);

// What `picture` (the atlas or the background) is drawn from at `scale`: the picture itself at scale 1;
// otherwise its finer picture when the asset folder has one made from that very file, else the picture
// enlarged smoothly here. Made once per scale's factor and kept until forget_shown_pictures.
ShownPicture shown_picture(ALLEGRO_BITMAP* picture, double scale);

// The font that stands for `font` (font_large or font_small) at `scale`: the same TrueType file opened
// at the shown size. Widths the screens measure stay those of the 1x fonts.
ALLEGRO_FONT* shown_font(ALLEGRO_FONT* font, double scale);
// Makes `font`, opened from the same file at `size_at_1x`, one that shown_font can stand in for too
// (the smaller captions of a language whose words need them).
void know_font_size(ALLEGRO_FONT* font, int size_at_1x);

// A copy of `picture` `factor` times larger in each direction, each pixel interpolated between its
// four nearest neighbours (premultiplied, so see-through pixels leave no coloured fringe).
ALLEGRO_BITMAP* enlarge_smoothly(ALLEGRO_BITMAP* picture, int factor);

// Tests: takes `finer` (owned from now on) as the picture `factor` times as fine as `picture`, as if the
// asset folder held it.
void adopt_finer_picture(ALLEGRO_BITMAP* picture, int factor, ALLEGRO_BITMAP* finer);

// Destroys every picture and font made for a scale (the assets they came from are going).
void forget_shown_pictures();
// Counts the calls of forget_shown_pictures, so what was worked out from the old pictures is redone.
int shown_pictures_generation();

// The view has changed to `scale`: the pictures and fonts it draws from are made now, never inside a
// batch of held draws, and those made for other scales are let go.
void prepare_shown_pictures(double scale);
