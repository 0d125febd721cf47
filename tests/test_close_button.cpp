// The window's close button ends the game at once, from every screen, whether the game was asleep
// (idle, its pointer still) or awake (the pointer moving) when the request came.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game.h"
#include "app/screens.h"
#include "tests/support/game_fixture.h"

namespace {

struct CloseCase {
  const char* screen;
  int entry;  // the menu entry pressed first; 0 stays in the menu
  bool moving;
};

class CloseButton : public GameTest {};

TEST_F(CloseButton, EndsTheGameInThePassThatSeesItNeverAfterAnotherSleep) {
  const CloseCase cases[] = {
      {"menu", 0, false}, {"menu", 0, true},    {"play", 1, false},
      {"play", 1, true},  {"editor", 2, false}, {"editor", 2, true},
  };
  for (const CloseCase& c : cases) {
    SCOPED_TRACE(std::string(c.screen) + (c.moving ? ", awake" : ", asleep"));
    delete script;
    script = new ScriptedPlatform();
    set_platform(script);
    al_set_target_bitmap(script->screen());
    menu_choice = 0;
    mouse_state = ALLEGRO_MOUSE_STATE{};
    keyboard_state = ALLEGRO_KEYBOARD_STATE{};
    // Short polls keep a picture on show, so a still game goes idle and sleeps.
    script->poll_seconds = 0.001;
    script->sleeps = true;
    std::vector<size_t> slept_at;
    script->on_sleep = [&] { slept_at.push_back(script->polls_used()); };

    script->wait(3);
    if (c.entry > 0) script->hold(560, 210 + 30 * (c.entry - 1), 1, 2);
    // Then the pointer rests where nothing lights up, long enough for many sleeps.
    script->hold(700, 560, 0, 40);
    const size_t asleep_from = 3 + (c.entry > 0 ? 2 : 0) + 40;
    if (c.moving)
      for (int i = 0; i < 40; ++i) script->hold(700 - i % 2, 560, 0);
    script->close_at_poll = asleep_from + (c.moving ? 40 : 0);
    // Far more polls than ending takes: a game that sleeps on after the request would use them.
    script->wait(200);

    UserLayoutProbe probe;
    ASSERT_NO_THROW(main_menu(probe));
    if (c.entry == 2) {
      EXPECT_FALSE(layout_editor_running());
    }
    ASSERT_FALSE(slept_at.empty()) << "the still game never slept before the request";
    if (!c.moving) {
      EXPECT_GE(slept_at.back(), asleep_from - 30) << "it was not asleep when the request came";
    }
    for (const size_t poll : slept_at) EXPECT_LT(poll, script->close_at_poll) << "slept after the request";
    // The pass that reads the request ends the screen; the menu pass it returns to ends the game.
    EXPECT_LE(script->polls_used(), script->close_at_poll + 2);
  }
}

}  // namespace
