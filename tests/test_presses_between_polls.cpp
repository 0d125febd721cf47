// A press that comes and goes between two polls is seen held by the next poll, once, where it went
// down; a press still held at the poll reads exactly as the snapshot has it.
#include <gtest/gtest.h>

#include <vector>

#include "app/desktop/presses.h"

namespace {

struct Press {
  int button, x, y;
};

struct PollCase {
  const char* what;
  std::vector<Press> since_last_poll;
  int held, x, y;  // the snapshot as read
  int buttons, seen_x, seen_y;
};

TEST(PressesBetweenPolls, APressReleasedBeforeThePollCountsOnceWhereItWentDown) {
  const PollCase cases[] = {
      {"no press", {}, 0, 300, 200, 0, 300, 200},
      {"held, as always", {}, 1, 300, 200, 1, 300, 200},
      {"pressed and still held: the snapshot's place", {{1, 10, 20}}, 1, 300, 200, 1, 300, 200},
      {"pressed and up again", {{1, 10, 20}}, 0, 300, 200, 1, 10, 20},
      {"the secondary button, up again", {{2, 10, 20}}, 0, 300, 200, 2, 10, 20},
      {"both, up again: the last one's place", {{1, 10, 20}, {2, 40, 50}}, 0, 300, 200, 3, 40, 50},
      {"one up again beside one held: the held one's place", {{2, 10, 20}}, 1, 300, 200, 3, 300, 200},
      {"a button the mouse state has no bit for", {{40, 10, 20}}, 0, 300, 200, 0, 300, 200},
  };
  for (const PollCase& c : cases) {
    SCOPED_TRACE(c.what);
    forget_presses_between_polls();
    for (const Press& press : c.since_last_poll) note_press_between_polls(press.button, press.x, press.y);
    ALLEGRO_MOUSE_STATE state{};
    state.buttons = c.held;
    state.x = c.x;
    state.y = c.y;
    add_presses_between_polls(state);
    EXPECT_EQ(state.buttons, c.buttons);
    EXPECT_EQ(state.x, c.seen_x);
    EXPECT_EQ(state.y, c.seen_y);
    // The next poll finds what the snapshot says, nothing more.
    ALLEGRO_MOUSE_STATE next{};
    next.x = 7;
    add_presses_between_polls(next);
    EXPECT_EQ(next.buttons, 0);
    EXPECT_EQ(next.x, 7);
  }
}

}  // namespace
