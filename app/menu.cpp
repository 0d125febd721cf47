// The main menu: five entries over the darkened backdrop, and the dispatch to the screens.
#include <allegro5/allegro_font.h>

#include <optional>
#include <string>
#include <utility>

#include "app/desktop/passes.h"
#include "app/desktop/platform.h"
#include "app/drawing/draw.h"
#include "app/drawing/focus_ring.h"
#include "app/drawing/picture_reuse.h"
#include "app/drawing/window_picture.h"
#include "app/game.h"
#include "app/keys.h"
#include "app/keys_page.h"
#include "app/screens.h"
#include "app/words/caption_fonts.h"
#include "app/words/shown_lines.h"
#include "app/words/speech_lines.h"
#include "app/words/texts.h"

namespace {

constexpr int entry_count = 5;
constexpr int entry_centre_x = 560;
constexpr int first_entry_top = 200;
constexpr int entry_spacing = 30;
constexpr int entry_height = 19;

int entry_top(int entry) { return first_entry_top + entry_spacing * (entry - 1); }

bool entry_under_pointer(int entry, int mouse_x, int mouse_y) {
  return in_menu_entry_box(al_get_text_width(caption_font(CaptionSet::menu_entries), texts[entry].c_str()), entry,
                           mouse_x, mouse_y);
}

void draw_backdrop() {
  draw_picture(background, 0, 0);
  // The whole picture over itself, tinted: each pixel ends near 57 % of its brightness.
  draw_picture_tinted(background, al_map_rgba(1, 1, 1, 110), 0, 0);
  draw_region_scaled(background, panel_patch, 80, 110, 640, 380);
  draw_region(atlas, title_banner, 120, 85);
  draw_text_line(38, al_map_rgb(140, 140, 160));
  draw_region_scaled(atlas, menu_picture, 490, 180, 144, 192);
}

int entry_under(int mouse_x, int mouse_y) {
  for (int entry = 1; entry <= entry_count; ++entry)
    if (entry_under_pointer(entry, mouse_x, mouse_y)) return entry;
  return 0;
}

// What one menu frame shows; kept so the help screen can put the same frame back under its lines.
struct MenuView {
  int hovered = 0;
  bool notice = false;
  bool user_layout_present = false;
  int focused = 0;  // the entry in the keys' ring, 0 while the ring is hidden
  bool operator==(const MenuView&) const = default;
};
MenuView last_view;

// The menu shows the same picture pass after pass; it is composed once per change of what it shows
// and copied in the passes between.
ALLEGRO_BITMAP* kept_menu;
std::optional<MenuView> kept_view;
std::optional<MenuView> drawn_view;

void draw_menu(const MenuView& view) {
  draw_backdrop();
  ALLEGRO_FONT* font = caption_font(CaptionSet::menu_entries);
  for (int entry = 1; entry <= entry_count; ++entry) {
    const float top = caption_top(CaptionSet::menu_entries, static_cast<float>(entry_top(entry)));
    const ALLEGRO_COLOR colour = entry == view.hovered ? al_map_rgb(200, 200, 120) : al_map_rgb(0, 0, 0);
    draw_plain(font, colour, entry_centre_x, top, ALLEGRO_ALIGN_CENTRE, texts[entry]);
    // Without a saved layout the third entry never lights up, though it can still be chosen.
    if (entry == 3 && !view.user_layout_present)
      draw_plain(font, al_map_rgb(0, 0, 0), entry_centre_x, top, ALLEGRO_ALIGN_CENTRE, texts[entry]);
  }
  if (view.notice) draw_text_line(39, al_map_rgb(160, 120, 160));
  if (view.focused != 0) {
    const float width = static_cast<float>(al_get_text_width(font_large, texts[view.focused].c_str()));
    draw_focus_ring(entry_centre_x - width / 2 - 4, static_cast<float>(entry_top(view.focused)), width + 8,
                    entry_height + 3);
  }
}

// The entry the keys point at; it outlives a visit of another screen, as the pointer does.
int focused_entry = 1;

// Where the player is, as W tells it: the menu named, with the entry the keys stand on.
std::string where_sentence() { return spoken(Spoken::menu_screen, texts[focused_entry]); }

// Up and Down go round the five entries; Enter or Space holds the primary button on the focused one, for as
// long as the key is held, so the help stays up while its key is.
void menu_keys(bool user_layout_present) {
  for (const KeyStroke& press : take_key_presses()) {
    if (press.key == ALLEGRO_KEY_UP || press.key == ALLEGRO_KEY_DOWN || press.key == ALLEGRO_KEY_TAB ||
        press.key == ALLEGRO_KEY_HOME || press.key == ALLEGRO_KEY_END) {
      const bool back = press.key == ALLEGRO_KEY_UP ||
                        (press.key == ALLEGRO_KEY_TAB && (press.modifiers & ALLEGRO_KEYMOD_SHIFT) != 0);
      // The first key only shows where the focus is.
      if (focus_shown()) focused_entry = (focused_entry - 1 + (back ? entry_count - 1 : 1)) % entry_count + 1;
      if (press.key == ALLEGRO_KEY_HOME) focused_entry = 1;
      if (press.key == ALLEGRO_KEY_END) focused_entry = entry_count;
      show_focus();
      platform().say(texts[focused_entry]);
    } else if (opens_keys_page(press)) {
      show_keys_page();
      // Back from the page, the player hears where they are, as W would tell it.
      platform().say(where_sentence());
    } else if (asking_key(press) == Asking::repeat) {
      say_again();
    } else if (asking_key(press) == Asking::where) {
      platform().say(where_sentence());
    } else if (is_activate_key(press)) {
      show_focus();
      key_hold(entry_centre_x, entry_top(focused_entry) + entry_height / 2, press.key);
      // The mouse's notice is drawn while the button is held; by ear it is said.
      if (focused_entry == 3 && !user_layout_present) {
        play_cue(Cue::refused);
        platform().say(texts[39]);
      }
    }
  }
}

bool editor_running = false;

// Runs the screen of the chosen entry; returns false when the chosen entry is "quit".
bool dispatch() {
  if (menu_choice == 1) play_game();
  if (menu_choice == 2) {
    editor_running = true;
    layout_editor();
    editor_running = false;
  }
  if (menu_choice == 3) play_game();
  if (menu_choice == 4) show_help();
  return menu_choice != 5;
}

void show_menu(const MenuView& view) {
  if (reuse_pictures && kept_menu && view == kept_view) {
    copy_picture(kept_menu, background_covers_frame());
    return;
  }
  // A picture is worth keeping once it shows a second time in a row; the first frame of the game,
  // and frames while the pointer moves from entry to entry, are drawn straight onto the screen.
  if (reuse_pictures && view == drawn_view) {
    ALLEGRO_BITMAP* screen = al_get_target_bitmap();
    al_set_target_bitmap(keep_picture(kept_menu));
    draw_menu(view);
    al_set_target_bitmap(screen);
    kept_view = view;
    copy_picture(kept_menu, background_covers_frame());
    return;
  }
  draw_menu(view);
  drawn_view = view;
}

// The name of the picture the menu shows: the same for as long as what it shows stays the same.
constexpr int menu_screen = 1;
PictureName menu_picture_name;
std::optional<MenuView> named_view;

PictureName name_of(const MenuView& view) {
  if (view != named_view) {
    menu_picture_name = new_picture_name(menu_screen);
    named_view = view;
  }
  return menu_picture_name;
}

// An idle menu shows the picture the window already has: the pass only polls and rests.
void present_menu(const MenuView& view) {
  const PictureName name = name_of(view);
  const bool presenting = picture_needs_presenting(name);
  if (presenting) show_menu(view);
  rest(0.001);
  if (presenting) present_screen(name);
}

}  // namespace

// The box of an entry is open on the left, right and top and closed at the bottom: a pointer
// exactly on x = 560 - h, x = 560 + h or y = top is outside, on y = top + 19 inside.
bool in_menu_entry_box(int text_width, int entry, int mouse_x, int mouse_y) {
  const int half = text_width / 2;
  const int top = entry_top(entry);
  return entry_centre_x - half < mouse_x && mouse_x < entry_centre_x + half && top < mouse_y &&
         mouse_y <= top + entry_height;
}

bool layout_editor_running() { return editor_running; }

void redraw_menu_frame() { show_menu(last_view); }

void main_menu(UserLayoutProbe& user_layout_probe) {
  int mouse_x, mouse_y, mouse_buttons, unused_cell;
  bool user_layout_present = false;
  // Texts or pictures may have changed since a last run of the menu: its first picture is new.
  named_view.reset();
  focused_entry = 1;
  // A note left by a screen of an earlier run is no news now.
  menu_return_note.clear();
  bool entered = true;
  for (;;) {
    // Named at start and on coming back from a screen, with the entry the keys stand on.
    if (std::exchange(entered, false)) {
      std::string told = where_sentence();
      if (!menu_return_note.empty()) told += ". " + std::exchange(menu_return_note, {});
      platform().say(told);
    }
    // Once the user layout file has opened it stays open, unread, and the entry stays available.
    if (!user_layout_probe.is_open() && user_layout_probe.open()) user_layout_present = true;
    poll_mouse(&mouse_x, &mouse_y, &mouse_buttons, &unused_cell);
    poll_keyboard();
    menu_keys(user_layout_present);

    menu_choice = entry_under(mouse_x, mouse_y);
    last_view = {menu_choice, menu_choice == 3 && mouse_buttons == 1 && !user_layout_present, user_layout_present,
                 focus_shown() ? focused_entry : 0};
    target_screen();
    present_menu(last_view);

    // A held button is a level, not a press: any button over an entry starts its screen.
    if (mouse_buttons > 0) {
      // Whether a screen runs, asked before it does: the editor and a game leave 0 behind them.
      const bool runs = menu_choice >= 1 && menu_choice <= 4 && (menu_choice != 3 || user_layout_present);
      if (!dispatch()) return;
      entered = runs;
    }
    // After a screen has run this is the snapshot it took last, so Escape there ends the game too.
    if (escape_held()) return;
  }
}
