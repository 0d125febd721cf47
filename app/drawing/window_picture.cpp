// Putting a finished frame into the window: the frame's place and margins, and the picture shown again.
#include "app/drawing/window_picture.h"

#include <malloc.h>

#include "app/desktop/frame_view.h"
#include "app/desktop/passes.h"
#include "app/desktop/platform.h"
#include "app/drawing/canvas.h"

void target_screen() {
  platform().target_screen();
  window_targeted();
}

void present_screen(PictureName shown) {
  window_presenting();
  platform().present();
  note_presented(shown);
}

namespace {

// No screen runs here: the canvases and the window's last picture are drawn again from their lists
// at the new scale, so no decision is taken and no random number drawn.
void paint_picture_again() {
  static double painted_scale = 1;
  fit_canvases_to_view();
  present_last_picture_again();
  // The pictures of the scale left behind, and the window's old buffers, are gone: the memory they held
  // goes back to the system, or a window resized through the scales and back would keep the most it ever
  // needed for good.
  if (frame_view().scale != painted_scale) malloc_trim(0);
  painted_scale = frame_view().scale;
}

// Handed to the window side before main runs: this file is always linked, as every screen presents.
const bool shower_handed_in = [] {
  set_picture_shower(paint_picture_again);
  return true;
}();

}  // namespace
