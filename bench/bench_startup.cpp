// Start-up of the real game up to its first presented menu frame; prints the time and the peak memory.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "app/desktop/platform.h"
#include "app/game.h"
#include "app/screens.h"
#include "bench/shown_size.h"
#include "board/board.h"

namespace {

const auto started = std::chrono::steady_clock::now();

// The real platform, but the first present is where we stop the clock and leave.
class FirstFrame final : public Platform {
 public:
  void read_mouse(ALLEGRO_MOUSE_STATE& state) override { real_.read_mouse(state); }
  void read_keyboard(ALLEGRO_KEYBOARD_STATE& state) override { real_.read_keyboard(state); }
  void rest(double seconds) override { real_.rest(seconds); }
  void target_screen() override { real_.target_screen(); }
  void present() override {
    real_.present();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%.1f %ld\n", ms, usage.ru_maxrss);
    std::fflush(stdout);
    std::_Exit(0);
  }
  void play_click(float gain, float pan, float speed) override { real_.play_click(gain, pan, speed); }
  double now() override { return real_.now(); }
  bool picture_lost() override { return real_.picture_lost(); }

 private:
  AllegroPlatform real_;
};

}  // namespace

int main() {
  static FirstFrame first_frame;
  set_platform(&first_frame);
  init_game();
  show_at_bench_window_size();
  compute_cell_positions();
  UserLayoutProbe probe;
  main_menu(probe);
  return 1;
}
