// The recorded lists let a picture be drawn again at another scale; they must never grow with the
// length of a game, whatever the background leaves uncovered.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/drawing/canvas.h"
#include "app/drawing/picture_reuse.h"
#include "app/game.h"
#include "app/screens.h"
#include "tests/support/game_fixture.h"

namespace {

size_t recorded_bytes() {
  const RecordedSize size = recorded_size();
  return size.calls * sizeof(DrawCall) + size.text_bytes + size.raster_pixels * 4;
}

class RecordedMemory : public GameTest {};

// A background smaller than the frame covers none of it: no frame, and no present of one, starts a
// list afresh.
TEST_F(RecordedMemory, ASmallBackgroundHoldsItsListsBoundedThrough12000Presents) {
  ALLEGRO_BITMAP* small = al_create_bitmap(640, 480);
  al_set_target_bitmap(small);
  al_draw_bitmap(background, 0, 0, 0);
  al_destroy_bitmap(background);
  background = small;
  forget_kept_pictures();
  ASSERT_FALSE(background_covers_frame());

  constexpr int presents = 12'000, settled_after = 2'000;
  script->wait().hold(560, 212, 1).hold(560, 212, 0);
  // Mostly the same picture shown anew, as the platform asks every second; every tenth pass the
  // pointer crosses the toolbar and the board is drawn anew.
  for (int i = 0; i < presents / 10 + 10; ++i) script->hold(20, 580, 0, 9).hold(260 + 70 * (i % 2), 20, 0);
  size_t at_start = 0, later = 0;
  script->on_present = [&](int present) {
    size_t& peak = present <= settled_after ? at_start : later;
    peak = std::max(peak, recorded_bytes());
    if (present == presents) throw ScriptRanOut("enough presents");
  };
  draw_into_one_pixel();  // only the lists are measured
  al_set_target_bitmap(script->screen());
  try {
    UserLayoutProbe probe;
    main_menu(probe);
  } catch (const ScriptRanOut&) {
  }
  script->on_present = nullptr;
  ASSERT_EQ(script->presents, presents);
  EXPECT_EQ(menu_choice, 1) << "the game never left the menu";
  ASSERT_GT(at_start, 0u);
  EXPECT_LE(later, at_start * 6 / 5) << "the lists held " << at_start << " bytes in the first " << settled_after
                                     << " presents and " << later << " after";
}

}  // namespace
