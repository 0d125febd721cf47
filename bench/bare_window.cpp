// The least a windowed Allegro program does: start, open 800x600 (or the size given), flip once. Prints
// time and peak memory. Usage: bare_window [--picture] [WIDTHxHEIGHT]
// With --picture it also draws one 800x600 picture before the flip: on a software renderer the first
// textured draw alone costs memory that no program showing a picture can avoid.
#include <allegro5/allegro.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  bool picture = false;
  int width = 800, height = 600;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--picture") == 0) picture = true;
    std::sscanf(argv[i], "%dx%d", &width, &height);
  }
  const auto started = std::chrono::steady_clock::now();
  if (!al_init()) return 1;
  ALLEGRO_DISPLAY* display = al_create_display(width, height);
  if (!display) return 1;
  al_clear_to_color(al_map_rgb(0, 0, 0));
  if (picture) {
    ALLEGRO_BITMAP* frame = al_create_bitmap(width, height);
    al_set_target_bitmap(frame);
    al_clear_to_color(al_map_rgb(40, 60, 90));
    al_set_target_backbuffer(display);
    al_draw_bitmap(frame, 0, 0, 0);
    al_destroy_bitmap(frame);
  }
  al_flip_display();
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("%.1f %ld\n", ms, usage.ru_maxrss);
  std::fflush(stdout);
  al_destroy_display(display);
  return 0;
}
