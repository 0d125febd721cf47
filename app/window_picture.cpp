// Putting a finished frame into the window.
#include "app/frame_view.h"

// Until the frame can be drawn at other sizes, the next pass of every screen presents its picture anew.
void show_picture_again() {}
