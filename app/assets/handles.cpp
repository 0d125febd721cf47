// The asset handles; start-up fills them.
#include "app/assets/handles.h"

ALLEGRO_DISPLAY* display;
ALLEGRO_BITMAP* frame_buffer;
ALLEGRO_BITMAP* background;
ALLEGRO_BITMAP* atlas;
ALLEGRO_FONT* font_large;
ALLEGRO_FONT* font_small;
ALLEGRO_SAMPLE* click_sound;
ALLEGRO_SAMPLE* cue_sounds[cue_count];
