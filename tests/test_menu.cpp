// The main menu as a player meets it: hovering, the saved-layout entry, choosing, quitting.
#include <gtest/gtest.h>

#include <allegro5/allegro_font.h>

#include <filesystem>
#include <fstream>

#include "app/game.h"
#include "app/screens.h"
#include "app/words/texts.h"
#include "tests/support/game_fixture.h"

namespace {

struct BoxCase {
  int width, x, y;
  bool inside;
};

// Entry 2 has its top at y = 230.
TEST(MenuEntryBox, EdgesAreOpenExceptTheBottom) {
  const BoxCase cases[] = {
      {100, 510, 240, false}, {100, 511, 240, true},  {100, 609, 240, true}, {100, 610, 240, false},
      {101, 510, 240, false}, {101, 511, 240, true},  {101, 609, 240, true}, {101, 610, 240, false},
      {2, 559, 240, false},   {2, 560, 240, true},    {2, 561, 240, false},  {1, 560, 240, false},
      {0, 560, 240, false},   {100, 560, 230, false}, {100, 560, 231, true}, {100, 560, 249, true},
      {100, 560, 250, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(in_menu_entry_box(c.width, 2, c.x, c.y), c.inside)
        << "width " << c.width << " at (" << c.x << ", " << c.y << ")";
}

constexpr Rgb hover_colour{200, 200, 120};
constexpr Rgb notice_colour{160, 120, 160};

class MainMenu : public GameTest {
 protected:
  void run() {
    UserLayoutProbe probe;
    main_menu(probe);
  }
  int hover_pixels(int entry) {
    return count_colour(script->screen(), hover_colour, 420, 200 + 30 * (entry - 1), 280, 26);
  }
  int notice_pixels() { return count_colour(script->screen(), notice_colour, 110, 255, 300, 26); }
};

TEST_F(MainMenu, FirstPassSeesNoPointerAndEscapeEndsIt) {
  // The first poll hands out the zero snapshot, even though the script has the pointer on entry 1.
  script->hold(560, 210, 1).escape();
  int chosen_in_first_frame = -1;
  script->on_present = [&](int n) {
    if (n == 1) chosen_in_first_frame = menu_choice;
  };
  script->escape();
  run();
  EXPECT_EQ(chosen_in_first_frame, 0);
  EXPECT_EQ(script->rests.front(), 0.001);
}

TEST_F(MainMenu, EntryUnderThePointerLightsUp) {
  script->hold(560, 240, 0, 2).escape();
  run();
  EXPECT_EQ(menu_choice, 2);
  EXPECT_GT(hover_pixels(2), 20);
  EXPECT_EQ(hover_pixels(1), 0);
  EXPECT_EQ(hover_pixels(3), 0);
}

TEST_F(MainMenu, PointerOffEveryEntryChoosesNothing) {
  script->hold(100, 500, 1, 2).escape();
  run();
  EXPECT_EQ(menu_choice, 0);
}

TEST_F(MainMenu, SavedLayoutEntryIsDarkWithoutAFileAndShowsTheNoticeOnlyForThePrimaryButton) {
  struct Case {
    int buttons;
    bool notice;
  };
  for (const Case c : {Case{0, false}, Case{1, true}, Case{2, false}, Case{3, false}}) {
    SCOPED_TRACE(c.buttons);
    // Hold the button for two polls so the frame drawn after the second poll shows it held.
    delete script;
    script = new ScriptedPlatform();
    set_platform(script);
    mouse_state = {};
    bool notice_seen = false;
    int entry_three_lit = 0;
    script->on_present = [&](int) {
      notice_seen = notice_seen || notice_pixels() > 10;
      entry_three_lit += hover_pixels(3);
    };
    script->hold(560, 270, c.buttons, 2).escape();
    run();
    EXPECT_EQ(notice_seen, c.notice);
    EXPECT_EQ(entry_three_lit, 0);
  }
}

TEST_F(MainMenu, SavedLayoutEntryStaysAvailableAfterTheFileIsGone) {
  write_layout("data0.map", {0, 1});
  int lit_after_removal = 0;
  script->on_poll = [&](size_t polls) {
    if (polls == 2) std::filesystem::remove("pliki/data0.map");
  };
  script->on_present = [&](int n) {
    if (n >= 3) lit_after_removal += hover_pixels(3) > 20;
  };
  script->hold(560, 270, 0, 4).escape();
  run();
  EXPECT_FALSE(std::filesystem::exists("pliki/data0.map"));
  EXPECT_EQ(lit_after_removal, 3);  // passes 3, 4 and 5
}

TEST_F(MainMenu, QuitEntryEndsTheMenuWithAnyButton) {
  for (int buttons : {1, 2, 3}) {
    SCOPED_TRACE(buttons);
    delete script;
    script = new ScriptedPlatform();
    set_platform(script);
    mouse_state = {};
    // Pass 1 sees nothing, pass 2 sees the button on "quit" and ends; the rest is never read.
    script->hold(560, 330, buttons, 5);
    run();
    EXPECT_EQ(menu_choice, 5);
    EXPECT_EQ(script->polls_used(), 2u);
  }
}

// A click shorter than a pass: the poll that follows it finds the button up again, and the pointer
// gone off every entry, yet counts the button held once, where it went down.
TEST_F(MainMenu, AClickShorterThanAPassChoosesTheEntryItWasMadeOn) {
  // On "quit": the third pass sees it and ends the menu, the rest of the script unread.
  script->wait(1).tap(560, 330).hold(700, 560, 0, 3);
  run();
  EXPECT_EQ(menu_choice, 5);
  EXPECT_EQ(script->polls_used(), 3u);

  // On "help": the help shows for that one pass and goes, as after any short press.
  delete script;
  script = new ScriptedPlatform();
  set_platform(script);
  mouse_state = {};
  texts[26] = "HELP LINE";
  int help_frames = 0;
  script->on_present = [&](int) {
    help_frames += count_colour(script->screen(), Rgb{160, 160, 180}, 110, 220, 200, 24) > 10;
  };
  script->wait(1).tap(560, 300).hold(700, 560, 0, 3).escape();
  run();
  EXPECT_EQ(help_frames, 1);
}

TEST_F(MainMenu, EscapeEndsTheMenuAfterTheChosenScreen) {
  // Button held on the help entry with Escape down in the same pass: the help runs, then the menu ends.
  script->hold(560, 300, 1, 1);
  script->escape(1);
  script->hold(560, 300, 0, 1);
  run();
  EXPECT_EQ(menu_choice, 4);
  EXPECT_EQ(script->presents, 3);  // two menu frames, then the help's
  EXPECT_EQ(script->polls_left(), 0u);
}

TEST_F(MainMenu, HelpStaysWhileTheButtonIsHeldAndStandsOverTheMenu) {
  texts[26] = "HELP LINE";
  // Pass 2 sees the press on "help"; the help's own polls then see it held for 30 more polls.
  script->hold(560, 300, 1, 31).wait(1).escape(2);
  int help_frames = 0;
  script->on_present = [&](int) {
    if (count_colour(script->screen(), Rgb{160, 160, 180}, 110, 220, 200, 24) > 10) {
      ++help_frames;
      EXPECT_GT(hover_pixels(4), 20) << "the help stands over the menu with its entry lit";
    }
  };
  run();
  EXPECT_EQ(help_frames, 1);
  // The help waits for the release 1 ms a poll, and the menu shows again afterwards.
  EXPECT_EQ(script->presents, 4);
  EXPECT_GE(script->rests.size(), 31u);
}

}  // namespace
