// Drawing a line of the text table where text_places says it stands, in its font and alignment, so
// that the check that every translation fits measures the very line that is drawn.
#pragma once

#include <allegro5/allegro.h>

#include <string>

// texts[index] at its place, through the formatter when its place says so.
void draw_text_line(int index, ALLEGRO_COLOR colour);
// A line the screen has already formatted from texts[index] (with its count filled in), at that line's place.
void draw_shown_line(int index, ALLEGRO_COLOR colour, const std::string& shown);
