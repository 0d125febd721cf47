// The keys page: every key of every screen (app/words/key_list.h), opened by F1 from any screen, stepped
// line by line and read aloud, and closed by F1 or Escape, back to the screen as it was left.
#pragma once

#include "app/desktop/platform.h"

// Whether a press opens the keys page (and, on the page, closes it).
bool opens_keys_page(const KeyStroke& press);
// Runs the page until a key closes it or the window is asked to close. Draws straight onto the screen;
// the screen that opened it keeps its own picture, its state and the keys' place, and presents anew.
void show_keys_page();

// Where the page is and what it shows, for the tests: the line the keys stand on and the first row shown.
struct KeysPageView {
  int line = 0;
  int top = 0;
  bool operator==(const KeysPageView&) const = default;
};
// The page on show, or null while it is not.
const KeysPageView* keys_page_in_view();
// The rows the page shows at once, and where they stand.
inline constexpr int keys_page_shown_rows = 20;
inline constexpr int keys_page_first_row_top = 74, keys_page_row_pitch = 24;
inline constexpr int keys_page_left = 40, keys_page_right = 760;
// A line's keys start here, and what they do after the widest keys of the language in use, a gap apart;
// both must end before the bar at the right edge.
inline constexpr int keys_page_keys_x = keys_page_left + 24, keys_page_gap = 18;
inline constexpr int keys_page_text_right = keys_page_right - 12;
// Where the words of what the keys do start: after the widest keys of the rows, in font_small.
int keys_page_what_x();
