// The keys page: the list of keys, a ring on the line the keys stand on, and each line said as it is
// stepped to.
#include "app/keys_page.h"

#include <allegro5/allegro_font.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/desktop/passes.h"
#include "app/drawing/draw.h"
#include "app/drawing/focus_ring.h"
#include "app/drawing/window_picture.h"
#include "app/game.h"
#include "app/keys.h"
#include "app/words/key_list.h"

namespace {

constexpr int page_screen = 4;
constexpr int heading_x = keys_page_left + 8;
constexpr int panel_top = 14, panel_bottom = 586;
// The panel's patch without its lowest rows, which are lighter: one even colour behind the rows.
constexpr Region panel_fill{panel_patch.x, panel_patch.y, panel_patch.w, panel_patch.h - 2};

// Colours are made once Allegro has started.
ALLEGRO_COLOR title_colour() { return al_map_rgb(235, 200, 130); }
ALLEGRO_COLOR heading_colour() { return al_map_rgb(190, 160, 235); }
ALLEGRO_COLOR keys_colour() { return al_map_rgb(230, 230, 245); }
ALLEGRO_COLOR what_colour() { return al_map_rgb(185, 185, 205); }

const KeysPageView* view_on_show = nullptr;

// The rows as the page opened: the list in the language in use.
std::vector<KeyPageRow> page_rows;
int what_x = 0;

int row_top(int row, int top) { return keys_page_first_row_top + keys_page_row_pitch * (row - top); }

// The darkened backdrop and the menu's panel, as the menu draws them, with the title over the rows.
void draw_page(const KeysPageView& view, const std::string& title) {
  draw_picture(background, 0, 0);
  draw_picture_tinted(background, al_map_rgba(1, 1, 1, 110), 0, 0);
  draw_region_scaled(background, panel_fill, keys_page_left - 10, panel_top, keys_page_right - keys_page_left + 20,
                     panel_bottom - panel_top);
  draw_plain(font_large, title_colour(), 400, 26, ALLEGRO_ALIGN_CENTRE, title);
  const int count = static_cast<int>(page_rows.size());
  const int last = std::min(count, view.top + keys_page_shown_rows);
  for (int row = view.top; row < last; ++row) {
    const KeyPageRow& shown = page_rows[static_cast<size_t>(row)];
    const auto y = static_cast<float>(row_top(row, view.top));
    if (shown.heading) {
      draw_plain(font_small, heading_colour(), heading_x, y, ALLEGRO_ALIGN_LEFT, shown.text);
      continue;
    }
    draw_plain(font_small, keys_colour(), keys_page_keys_x, y, ALLEGRO_ALIGN_LEFT, shown.keys);
    draw_plain(font_small, what_colour(), static_cast<float>(what_x), y, ALLEGRO_ALIGN_LEFT, shown.what);
  }
  // Where the rows shown stand in the whole list: a thin bar down the right edge.
  const float track_top = keys_page_first_row_top, track_height = keys_page_row_pitch * keys_page_shown_rows;
  draw_box(keys_page_right - 6, track_top, 3, track_height, al_map_rgb(60, 50, 90));
  const float shown_part = std::min(1.0f, static_cast<float>(keys_page_shown_rows) / static_cast<float>(count));
  const float first_part = static_cast<float>(view.top) / static_cast<float>(count);
  draw_box(keys_page_right - 7, track_top + track_height * first_part, 5, track_height * shown_part,
           al_map_rgb(205, 205, 225));
  // The ring keeps off the rows above and below, but for their letters' tails.
  draw_focus_ring(keys_page_left + 2, static_cast<float>(row_top(view.line, view.top)),
                  keys_page_right - keys_page_left - 16, keys_page_row_pitch - 3);
}

// The heading before or after `line` (the first or last line when there is none).
int next_heading(int line, int step) {
  const int count = static_cast<int>(page_rows.size());
  for (int row = line + step; row >= 0 && row < count; row += step)
    if (page_rows[static_cast<size_t>(row)].heading) return row;
  return step < 0 ? 0 : count - 1;
}

// The line a press moves to; -1 for a press the page does not step with.
int stepped(int line, const KeyStroke& press) {
  const int last = static_cast<int>(page_rows.size()) - 1;
  switch (press.key) {
    case ALLEGRO_KEY_UP: return std::max(0, line - 1);
    case ALLEGRO_KEY_DOWN: return std::min(last, line + 1);
    case ALLEGRO_KEY_HOME: return 0;
    case ALLEGRO_KEY_END: return last;
    case ALLEGRO_KEY_PGUP: return next_heading(line, -1);
    case ALLEGRO_KEY_PGDN: return next_heading(line, 1);
    default: return -1;
  }
}

// The rows shown move only as far as the line needs to stay in view.
int top_for(int line, int top) {
  if (line < top) return line;
  if (line >= top + keys_page_shown_rows) return line - keys_page_shown_rows + 1;
  return top;
}

// Waits for Escape to come up, so that the screen below does not take the Escape that closed the page
// for one of its own. The snapshot the press came with may have been read just before it: the keyboard
// is read again at least once.
void let_escape_go() {
  int x, y, buttons, cell;
  do {
    poll_mouse(&x, &y, &buttons, &cell);
    poll_keyboard();
    rest(0.001);
  } while (al_key_down(&keyboard_state, ALLEGRO_KEY_ESCAPE) && !platform().window_asked_to_close());
}

}  // namespace

int keys_page_what_x() {
  int widest = 0;
  for (const KeyPageRow& row : key_page_rows())
    if (!row.heading) widest = std::max(widest, al_get_text_width(font_small, row.keys.c_str()));
  return keys_page_keys_x + widest + keys_page_gap;
}

bool opens_keys_page(const KeyStroke& press) { return press.key == ALLEGRO_KEY_F1 && !press.repeat; }

const KeysPageView* keys_page_in_view() { return view_on_show; }

void show_keys_page() {
  what_x = keys_page_what_x();
  const std::span<const KeyPageRow> rows = key_page_rows();
  page_rows.assign(rows.begin(), rows.end());
  if (page_rows.empty()) return;
  const std::string title = key_page_title();
  const bool ring_was_shown = focus_shown();
  KeysPageView view;
  view_on_show = &view;
  platform().say(title + ". " + page_rows.front().text);
  std::optional<KeysPageView> named;
  PictureName name;
  bool closing = false, closed_by_escape = false;
  while (!closing && !platform().window_asked_to_close()) {
    int x, y, buttons, cell;
    poll_mouse(&x, &y, &buttons, &cell);
    poll_keyboard();
    // The presses after the one that closes the page are the screen's below.
    while (const KeyStroke* next = first_key_press()) {
      const KeyStroke press = *next;
      drop_first_key_press();
      if (opens_keys_page(press) || press.key == ALLEGRO_KEY_ESCAPE) {
        closing = true;
        closed_by_escape = press.key == ALLEGRO_KEY_ESCAPE;
        break;
      }
      if (const int line = stepped(view.line, press); line >= 0) {
        // At either end the line is said again, so that the end is heard.
        view.line = line;
        platform().say(page_rows[static_cast<size_t>(line)].text);
      } else if (press.key == ALLEGRO_KEY_R) {
        platform().say(page_rows[static_cast<size_t>(view.line)].text);
      } else if (press.key == ALLEGRO_KEY_W) {
        platform().say(title + ": " + page_rows[static_cast<size_t>(view.line)].text);
      }
    }
    if (closing) break;
    view.top = top_for(view.line, view.top);
    if (view != named) {
      name = new_picture_name(page_screen);
      named = view;
    }
    const bool presenting = picture_needs_presenting(name);
    if (presenting) {
      target_screen();
      draw_page(view, title);
    }
    rest(0.01);
    if (presenting) present_screen(name);
  }
  view_on_show = nullptr;
  if (closed_by_escape) let_escape_go();
  // The pointer moving over the page leaves the ring of the screen below as it was.
  if (ring_was_shown) show_focus();
  target_screen();
}
