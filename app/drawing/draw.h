// Drawing the named regions of the atlas and the background, and the lines of the text table, in
// frame pixels. Each call is drawn at the window's shown scale and kept in its canvas's list, so the
// picture can be drawn again at another scale without running any screen.
#pragma once

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>

#include <string>

#include "board/atlas.h"

void draw_region(ALLEGRO_BITMAP* picture, Region region, float x, float y);
void draw_region_tinted(ALLEGRO_BITMAP* picture, Region region, ALLEGRO_COLOR tint, float x, float y);
void draw_region_scaled(ALLEGRO_BITMAP* picture, Region region, float x, float y, float w, float h);
// The whole picture at (x, y), plain or tinted.
void draw_picture(ALLEGRO_BITMAP* picture, float x, float y);
void draw_picture_tinted(ALLEGRO_BITMAP* picture, ALLEGRO_COLOR tint, float x, float y);

// A part of a tile at a cell whose later neighbours are those of `covered_by` (a bit each, in the order
// of later_neighbours; 0 none): drawn unless they hide it at the scale it is drawn at, now or when the
// picture is drawn again at another scale.
void draw_tile_part(Region region, float x, float y, int covered_by, bool face);
// Draws from the atlas alone between these two go out as one batch, with the same pixels as one by one.
void start_tile_batch();
void end_tile_batch();

// A line drawn exactly as it stands (menu entries and their notices).
void draw_plain(ALLEGRO_FONT* font, ALLEGRO_COLOR colour, float x, float y, int align, const std::string& line);
// A line of the text file, through our formatter ("%%" shows as "%").
void draw_line(ALLEGRO_FONT* font, ALLEGRO_COLOR colour, float x, float y, int align, const std::string& line);
// A number, as "%d" shows it.
void draw_number(ALLEGRO_FONT* font, ALLEGRO_COLOR colour, float x, float y, int align, int value);

// A filled box (x, y, w, h) in one colour.
void draw_box(float x, float y, float w, float h, ALLEGRO_COLOR colour);

// Fills the whole target with one colour (a kept picture starts see-through).
void draw_clear(ALLEGRO_COLOR colour);
// Copies a whole canvas (frame_buffer or a kept picture) onto the target at the frame's place; with
// `unblended` its pixels replace the target's.
void draw_copy(ALLEGRO_BITMAP* canvas, bool unblended);
