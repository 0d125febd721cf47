// Benchmarks at another window size: ORVESSA_BENCH_WINDOW=1600x1200 resizes the game's window after
// start-up and shows the frame at the size that fits it, as the window side does for a larger window.
#pragma once

#include <allegro5/allegro.h>

#include <cstdio>
#include <cstdlib>

#include "app/desktop/frame_view.h"
#include "app/game.h"

inline void show_at_bench_window_size() {
  const char* size_text = std::getenv("ORVESSA_BENCH_WINDOW");
  int width = 0, height = 0;
  if (!size_text || std::sscanf(size_text, "%dx%d", &width, &height) != 2) return;
  if (!al_resize_display(display, width, height) || al_get_display_width(display) != width) {
    std::fprintf(stderr, "bench: cannot make the window %dx%d\n", width, height);
    std::exit(1);
  }
  set_frame_view(fit_frame(width, height));
  show_picture_again();
  al_set_target_backbuffer(display);
}
