// Putting a finished frame into the window: the frame's place and margins, and the picture shown again.
#include "app/drawing/window_picture.h"

#include <malloc.h>

#include "app/desktop/frame_view.h"
#include "app/desktop/passes.h"
#include "app/desktop/platform.h"
#include "app/desktop/window.h"
#include "app/drawing/canvas.h"

void target_screen() {
  platform().target_screen();
  window_targeted();
}

namespace {

// The window's picture as it was just before the window changed, while `kept` says so, until the sharp
// one is shown. The bitmap stays for the next change while the view keeps its size: making one costs
// more than the copy into it.
ALLEGRO_BITMAP* kept_picture = nullptr;
bool kept = false;

void drop_kept_picture() { kept = false; }

// A copy of the frame's part of the screen as the window shows it: one copy, on the graphics card.
// Kept once per change however many steps it takes: each step shows the picture the player saw last.
void keep_picture() {
  if (kept || !window_shows_picture()) return;
  const FrameView& view = frame_view();
  ALLEGRO_STATE state;
  al_store_state(&state, ALLEGRO_STATE_TARGET_BITMAP | ALLEGRO_STATE_BLENDER | ALLEGRO_STATE_NEW_BITMAP_PARAMETERS);
  platform().target_screen();
  ALLEGRO_BITMAP* screen = al_get_target_bitmap();
  if (kept_picture &&
      (al_get_bitmap_width(kept_picture) != view.width || al_get_bitmap_height(kept_picture) != view.height)) {
    al_destroy_bitmap(kept_picture);
    kept_picture = nullptr;
  }
  al_set_new_bitmap_flags(al_get_new_bitmap_flags() & ~(ALLEGRO_MIN_LINEAR | ALLEGRO_MAG_LINEAR));
  if (!kept_picture && screen) kept_picture = al_create_bitmap(view.width, view.height);
  kept = kept_picture != nullptr;
  if (kept) {
    al_set_target_bitmap(kept_picture);
    al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_ZERO);
    al_draw_bitmap_region(screen, view.left, view.top, view.width, view.height, 0, 0, 0);
  }
  al_restore_state(&state);
}

// The kept picture scaled into the view, the margins black, shown at once.
void show_kept_picture() {
  if (!kept) return;
  ALLEGRO_STATE state;
  al_store_state(&state, ALLEGRO_STATE_TARGET_BITMAP | ALLEGRO_STATE_BLENDER);
  platform().target_screen();
  ALLEGRO_BITMAP* screen = al_get_target_bitmap();
  const FrameView& view = frame_view();
  const int width = al_get_bitmap_width(screen), height = al_get_bitmap_height(screen);
  // Black margins, where there are any.
  if (view.left > 0 || view.top > 0 || view.width < width || view.height < height) {
    al_set_clipping_rectangle(0, 0, width, height);
    al_clear_to_color(al_map_rgb(0, 0, 0));
  }
  al_set_clipping_rectangle(view.left, view.top, view.width, view.height);
  al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_ZERO);
  al_draw_scaled_bitmap(kept_picture, 0, 0, al_get_bitmap_width(kept_picture), al_get_bitmap_height(kept_picture),
                        view.left, view.top, view.width, view.height, 0);
  platform().present();
  window_buffers_unknown();
  // The screen's clip back to the frame's place, as the screens expect it.
  window_targeted();
  al_restore_state(&state);
}

}  // namespace

void present_screen(PictureName shown) {
  drop_kept_picture();
  // The same picture shown again (after a change of the window) is the one the window side keeps.
  static PictureName last_shown;
  if (shown.screen == 0 || !(shown == last_shown)) window_picture_changes();
  last_shown = shown;
  const PresentedPart part = window_presenting();
  const bool whole = part.whole || !platform().present_part(part.boxes);
  if (whole) platform().present();
  window_presented(whole);
  note_presented(shown);
}

namespace {

// No screen runs here: the canvases and the window's last picture are drawn again from their lists
// at the new scale, so no decision is taken and no random number drawn. A change of the window that
// comes meanwhile stops it: the window side shows the kept picture at the newest size at once, and
// asks for the sharp one again once the window is still.
void paint_picture_again() {
  static double painted_scale = 1;
  if (!fit_canvases_to_view(window_change_waiting) || !present_last_picture_again(window_change_waiting)) return;
  drop_kept_picture();
  // The pictures of the scale left behind, and the window's old buffers, are gone: the memory they held
  // goes back to the system, or a window resized through the scales and back would keep the most it ever
  // needed for good.
  if (frame_view().scale != painted_scale) malloc_trim(0);
  painted_scale = frame_view().scale;
}

// Handed to the window side before main runs: this file is always linked, as every screen presents.
const bool shower_handed_in = [] {
  set_picture_shower(paint_picture_again);
  set_quick_picture(keep_picture, show_kept_picture);
  return true;
}();

}  // namespace
