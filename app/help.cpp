// The help screen: eleven lines over the menu's picture, for as long as the button stays held.
#include "app/desktop/platform.h"
#include "app/drawing/draw.h"
#include "app/drawing/window_picture.h"
#include "app/game.h"
#include "app/screens.h"
#include "app/words/shown_lines.h"

namespace {
constexpr int first_help_line = 26;
constexpr int last_help_line = 36;
}  // namespace

void show_help() {
  redraw_menu_frame();
  // Ten lines growing lighter downwards, then the last one apart in a darker violet.
  for (int j = 0; j < last_help_line - first_help_line; ++j) {
    const int a = 160 + 5 * j;
    draw_text_line(first_help_line + j, al_map_rgb(a, a, a + 20));
  }
  draw_text_line(last_help_line, al_map_rgb(100, 70, 160));
  present_screen();
  int x, y, buttons, cell;
  wait_for_release(&x, &y, &buttons, &cell);
}
