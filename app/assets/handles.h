// The asset handles every room shares: made once at start-up, valid from the first frame on, and
// destroyed in the tear-down (app/startup.cpp).
#pragma once

#include <allegro5/allegro.h>
#include <allegro5/allegro_audio.h>
#include <allegro5/allegro_font.h>

extern ALLEGRO_DISPLAY* display;
// Where the play screen and the editor compose each frame before it is copied to the screen.
extern ALLEGRO_BITMAP* frame_buffer;
extern ALLEGRO_BITMAP* background;
extern ALLEGRO_BITMAP* atlas;
extern ALLEGRO_FONT* font_large;
extern ALLEGRO_FONT* font_small;
extern ALLEGRO_SAMPLE* click_sound;
