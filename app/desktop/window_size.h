// The size the window opens at: the desktop's scale, lowered until the window fits its work area.
#pragma once

// The scale s of the opening window, 800s x 600s:
// - GDK_SCALE when it is a whole number of 1 or more;
// - else Xft.dpi / 96 rounded down to a half (192 gives 2, 144 gives 1.5), never below 1;
// - else 1;
// then lowered by halves, never below 1, until the window fits a work area of this size (a size of 0
// or less is unknown and lowers nothing). Either text may be null: not set.
double opening_scale(const char* gdk_scale, const char* xft_dpi, int work_width, int work_height);
