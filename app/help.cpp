// The help screen: eleven lines over the menu's picture, for as long as the button stays held. Opened by a
// key, it stays up until a key closes it (so its last line says nothing of letting go of the button), names
// F1 for the keys under its lines, and is read aloud.
#include "app/desktop/passes.h"
#include "app/desktop/platform.h"
#include "app/drawing/draw.h"
#include "app/drawing/window_picture.h"
#include "app/game.h"
#include "app/keys.h"
#include "app/keys_page.h"
#include "app/screens.h"
#include "app/words/shown_lines.h"
#include "app/words/speech_lines.h"
#include "app/words/texts.h"

namespace {
constexpr int first_help_line = 26;
constexpr int last_help_line = 36;

// Below the last line, in its colour, where the panel still holds a row.
constexpr float keys_line_x = 110, keys_line_y = 470;

// The help's last line without its last sentence, which tells the mouse player to let go of the button:
// a help opened by a key stays until a key closes it. Sentences within a line of the table are parted by
// two spaces.
std::string last_line_for_keys() {
  const std::string& line = texts[last_help_line];
  const size_t last_sentence = line.rfind("  ");
  return last_sentence == std::string::npos ? line : line.substr(0, last_sentence);
}

void draw_help(bool by_key) {
  redraw_menu_frame();
  // Ten lines growing lighter downwards, then the last one apart in a darker violet.
  for (int j = 0; j < last_help_line - first_help_line; ++j) {
    const int a = 160 + 5 * j;
    draw_text_line(first_help_line + j, al_map_rgb(a, a, a + 20));
  }
  const ALLEGRO_COLOR last_colour = al_map_rgb(100, 70, 160);
  if (by_key) {
    draw_shown_line(last_help_line, last_colour, last_line_for_keys());
    draw_plain(font_small, last_colour, keys_line_x, keys_line_y, ALLEGRO_ALIGN_LEFT, spoken(Spoken::help_keys));
  } else {
    draw_text_line(last_help_line, last_colour);
  }
}

// The help as one text: its lines run on as its sentences do, then the line about F1.
std::string help_read_aloud() {
  std::string told = texts[4];
  for (int line = first_help_line; line <= last_help_line; ++line) {
    const std::string words = line == last_help_line ? last_line_for_keys() : texts[line];
    if (!words.empty()) told += (line == first_help_line ? ". " : " ") + words;
  }
  return told + " " + spoken(Spoken::help_keys);
}

// A help opened by a key closes at Enter or Space, or at a click; F1 shows the keys over it, and R says
// the last sentence again.
enum class HelpKey { none, close, keys_page };
HelpKey help_key(bool by_key) {
  HelpKey found = HelpKey::none;
  for (const KeyStroke& press : take_key_presses()) {
    if (asking_key(press) == Asking::repeat) say_again();
    if (opens_keys_page(press)) found = HelpKey::keys_page;
    if (by_key && is_activate_key(press) && found == HelpKey::none) found = HelpKey::close;
  }
  return found;
}

}  // namespace

void show_help() {
  // The menu's Enter showed the ring; a click hid it.
  const bool by_key = focus_shown();
  draw_help(by_key);
  present_screen();
  if (by_key) platform().say(help_read_aloud());
  int x, y, buttons, cell;
  // The button (or the key holding it) that opened the help is let go first; a help opened by a key then
  // stays, and a press of the button closes it as a key does.
  bool released = false, pressed_again = false;
  for (;;) {
    poll_mouse(&x, &y, &buttons, &cell);
    rest(0.001);
    if (platform().window_asked_to_close()) return;
    if (by_key)
      poll_keyboard();
    else
      gather_key_presses();
    const HelpKey key = help_key(by_key);
    if (key == HelpKey::keys_page) {
      show_keys_page();
      draw_help(by_key);
      present_screen();
    }
    if (!by_key && buttons == 0) return;
    if (buttons == 0 && pressed_again) return;
    if (buttons == 0) released = true;
    if (released && buttons != 0) pressed_again = true;
    if (by_key && (key == HelpKey::close || escape_held())) break;
  }
  wait_for_release(&x, &y, &buttons, &cell);
}
