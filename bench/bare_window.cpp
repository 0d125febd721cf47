// The least a windowed Allegro program does: start, open 800x600, flip once. Prints time and peak memory.
#include <allegro5/allegro.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>

int main() {
  const auto started = std::chrono::steady_clock::now();
  if (!al_init()) return 1;
  ALLEGRO_DISPLAY* display = al_create_display(800, 600);
  if (!display) return 1;
  al_clear_to_color(al_map_rgb(0, 0, 0));
  al_flip_display();
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("%.1f %ld\n", ms, usage.ru_maxrss);
  std::fflush(stdout);
  al_destroy_display(display);
  return 0;
}
