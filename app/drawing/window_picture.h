// Putting a finished frame into the window.
#pragma once

#include "app/desktop/platform.h"

// Targets the screen with the frame's place in the window.
void target_screen();
// Shows the picture drawn on the screen, and remembers which it is (by default one nobody keeps track of).
void present_screen(PictureName shown = {});
