// The seeded random player.
#include "tests/support/random_player.h"

#include "board/board.h"
#include "board/toolbars.h"

namespace {

// Near the middle of any button of a toolbar, from a little inside its top to its bottom edge.
template <class Pick>
Point toolbar_place(const Toolbar& bar, Pick& pick) {
  const int x = button_middle_x(bar, pick(1, button_count(bar))) + pick(-30, 30);
  return {x, pick(bar.y + 2, bar.y + bar.height - 1)};
}

}  // namespace

Point random_place(std::mt19937& rng) {
  auto pick = [&rng](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
  switch (pick(0, 9)) {
    case 0:
    case 1:  // a menu entry
      return {560 + pick(-30, 30), 212 + 30 * pick(0, 4)};
    case 2:
    case 3:
    case 4: {  // the middle of a tile's top, any layer
      const int cell = pick(0, cell_count - 1);
      return {cell_x[cell] + pick(5, 55), cell_y[cell] + pick(5, 40)};
    }
    case 5:  // a play toolbar button
      return toolbar_place(play_toolbar, pick);
    case 6:  // an editor toolbar button
      return toolbar_place(editor_toolbar, pick);
    case 7:  // a layer arrow
      return {pick(0, 1) ? 415 : 455, pick(44, 56)};
    default:  // anywhere at all
      return {pick(0, 799), pick(0, 599)};
  }
}

void add_random_play(ScriptedPlatform& script, std::mt19937& rng, int polls) {
  auto pick = [&rng](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
  while (polls > 0) {
    const Point at = random_place(rng);
    const int roll = pick(0, 99);
    const int buttons = roll < 45 ? 0 : roll < 90 ? 1 : roll < 97 ? 2 : 3;
    const int held = std::min(polls, pick(1, 6));
    script.hold(at.x, at.y, buttons, held);
    polls -= held;
    // Sweeps: keep the button down while drifting to a neighbouring tile.
    if (buttons != 0 && polls > 0 && pick(0, 3) == 0) {
      script.hold(at.x + pick(-70, 70), at.y + pick(-50, 50), buttons, 1);
      --polls;
    }
  }
}
