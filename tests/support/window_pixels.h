// What a display's window shows, read back from the X server itself: the pixels a player sees, not
// those of the back buffer.
#pragma once

#include <allegro5/allegro.h>

#include <cstdint>

// A hash of the window's pixels, asked on the connection the window is drawn through, so that every
// present made before is in them; 0 when they cannot be read.
uint64_t window_hash(ALLEGRO_DISPLAY* display);
