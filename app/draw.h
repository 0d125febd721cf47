// Drawing the named regions of the atlas and the background, and the lines of the text table.
#pragma once

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>

#include <string>

#include "board/atlas.h"

void draw_region(ALLEGRO_BITMAP* picture, Region region, float x, float y);
void draw_region_tinted(ALLEGRO_BITMAP* picture, Region region, ALLEGRO_COLOR tint, float x, float y);
void draw_region_scaled(ALLEGRO_BITMAP* picture, Region region, float x, float y, float w, float h);

// A line drawn exactly as it stands (menu entries and their notices).
void draw_plain(ALLEGRO_FONT* font, ALLEGRO_COLOR colour, float x, float y, int align, const std::string& line);
// A line of the text file, through our formatter ("%%" shows as "%").
void draw_line(ALLEGRO_FONT* font, ALLEGRO_COLOR colour, float x, float y, int align, const std::string& line);
