// Putting a finished frame into the window: the frame's place and margins, and the picture shown again.
#include "app/drawing/window_picture.h"

#include "app/desktop/frame_view.h"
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
  fit_canvases_to_view();
  present_last_picture_again();
}

// Handed to the window side before main runs: this file is always linked, as every screen presents.
const bool shower_handed_in = [] {
  set_picture_shower(paint_picture_again);
  return true;
}();

}  // namespace
