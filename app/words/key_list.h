// Every key the game answers, screen by screen, with what it does: the one list the keys page draws and
// reads out, the help points to, and the README and manual page are checked against. A key a screen
// answers and this list leaves out fails the keys tests, so the list cannot fall behind the handlers.
#pragma once

#include <allegro5/allegro.h>

#include <array>
#include <span>
#include <string>

#include "app/words/speech_lines.h"

// Where a key acts: on every screen, or on one of them.
enum class KeyScreen : unsigned char { every, menu, help, play, editor, keys_page };

// A key with the modifier it needs (ALLEGRO_KEYMOD_SHIFT or ALLEGRO_KEYMOD_CTRL, 0 for none). A key listed
// without a modifier stands for itself with any: Shift+Enter is Enter.
struct KeyChord {
  int key = 0;  // ALLEGRO_KEY_*, 0 ends a row's keys
  unsigned modifiers = 0;
};

// One line of the page: its keys and the sentence that names them and says what they do, "keys: what".
struct KeyLine {
  KeyScreen screen;
  Spoken line;
  std::array<KeyChord, 6> keys;
};

namespace key_rows {
inline constexpr unsigned shift = ALLEGRO_KEYMOD_SHIFT, ctrl = ALLEGRO_KEYMOD_CTRL;
inline constexpr KeyChord left{ALLEGRO_KEY_LEFT}, right{ALLEGRO_KEY_RIGHT}, up{ALLEGRO_KEY_UP}, down{ALLEGRO_KEY_DOWN};
inline constexpr KeyChord page_up{ALLEGRO_KEY_PGUP}, page_down{ALLEGRO_KEY_PGDN};
inline constexpr KeyChord home{ALLEGRO_KEY_HOME}, end{ALLEGRO_KEY_END};
inline constexpr KeyChord enter{ALLEGRO_KEY_ENTER}, pad_enter{ALLEGRO_KEY_PAD_ENTER}, space{ALLEGRO_KEY_SPACE};
inline constexpr KeyChord tab{ALLEGRO_KEY_TAB}, back_tab{ALLEGRO_KEY_TAB, shift}, escape{ALLEGRO_KEY_ESCAPE};
constexpr KeyChord letter(char c, unsigned modifiers = 0) { return {ALLEGRO_KEY_A + (c - 'A'), modifiers}; }
}  // namespace key_rows

inline constexpr KeyLine key_lines[] = {
    {KeyScreen::every, Spoken::keys_f1, {{{ALLEGRO_KEY_F1}}}},
    {KeyScreen::every, Spoken::keys_f11, {{{ALLEGRO_KEY_F11}}}},
    {KeyScreen::every, Spoken::keys_r, {{key_rows::letter('R')}}},
    {KeyScreen::every, Spoken::keys_w, {{key_rows::letter('W')}}},

    {KeyScreen::menu, Spoken::keys_menu_move, {{key_rows::up, key_rows::down, key_rows::tab, key_rows::back_tab}}},
    {KeyScreen::menu, Spoken::keys_menu_ends, {{key_rows::home, key_rows::end}}},
    {KeyScreen::menu, Spoken::keys_menu_enter, {{key_rows::enter, key_rows::pad_enter, key_rows::space}}},
    {KeyScreen::menu, Spoken::keys_quit, {{key_rows::escape}}},

    {KeyScreen::help, Spoken::keys_help_close, {{key_rows::enter, key_rows::pad_enter, key_rows::space}}},
    {KeyScreen::help, Spoken::keys_quit, {{key_rows::escape}}},

    {KeyScreen::play, Spoken::keys_play_arrows, {{key_rows::left, key_rows::right, key_rows::up, key_rows::down}}},
    {KeyScreen::play, Spoken::keys_play_pages, {{key_rows::page_up, key_rows::page_down}}},
    {KeyScreen::play, Spoken::keys_play_tab, {{key_rows::tab, key_rows::back_tab}}},
    {KeyScreen::play, Spoken::keys_play_ends, {{key_rows::home, key_rows::end}}},
    {KeyScreen::play, Spoken::keys_play_enter, {{key_rows::enter, key_rows::pad_enter, key_rows::space}}},
    {KeyScreen::play, Spoken::keys_play_f, {{key_rows::letter('F'), key_rows::letter('F', key_rows::shift)}}},
    {KeyScreen::play, Spoken::keys_play_h, {{key_rows::letter('H')}}},
    {KeyScreen::play, Spoken::keys_play_n, {{key_rows::letter('N')}}},
    {KeyScreen::play, Spoken::keys_play_s, {{key_rows::letter('S')}}},
    {KeyScreen::play, Spoken::keys_play_u, {{key_rows::letter('U'), key_rows::letter('Z', key_rows::ctrl)}}},
    {KeyScreen::play, Spoken::keys_m, {{key_rows::letter('M')}}},
    {KeyScreen::play, Spoken::keys_play_l, {{key_rows::letter('L')}}},
    {KeyScreen::play, Spoken::keys_play_p, {{key_rows::letter('P')}}},
    {KeyScreen::play, Spoken::keys_play_o, {{key_rows::letter('O')}}},
    {KeyScreen::play, Spoken::keys_quit_twice, {{key_rows::escape}}},

    {KeyScreen::editor, Spoken::keys_editor_arrows, {{key_rows::left, key_rows::right, key_rows::up, key_rows::down}}},
    {KeyScreen::editor, Spoken::keys_editor_pages, {{key_rows::page_up, key_rows::page_down}}},
    {KeyScreen::editor, Spoken::keys_editor_ends, {{key_rows::home, key_rows::end}}},
    {KeyScreen::editor, Spoken::keys_editor_enter, {{key_rows::enter, key_rows::pad_enter, key_rows::space}}},
    {KeyScreen::editor, Spoken::keys_editor_delete, {{{ALLEGRO_KEY_DELETE}, {ALLEGRO_KEY_BACKSPACE}}}},
    {KeyScreen::editor, Spoken::keys_editor_c, {{key_rows::letter('C')}}},
    {KeyScreen::editor, Spoken::keys_editor_s, {{key_rows::letter('S')}}},
    {KeyScreen::editor, Spoken::keys_editor_t, {{key_rows::letter('T')}}},
    {KeyScreen::editor, Spoken::keys_m, {{key_rows::letter('M')}}},
    {KeyScreen::editor, Spoken::keys_editor_l, {{key_rows::letter('L')}}},
    {KeyScreen::editor, Spoken::keys_quit_twice, {{key_rows::escape}}},

    {KeyScreen::keys_page, Spoken::keys_page_steps, {{key_rows::up, key_rows::down}}},
    {KeyScreen::keys_page, Spoken::keys_page_groups, {{key_rows::page_up, key_rows::page_down}}},
    {KeyScreen::keys_page, Spoken::keys_page_ends, {{key_rows::home, key_rows::end}}},
    {KeyScreen::keys_page, Spoken::keys_page_close, {{{ALLEGRO_KEY_F1}, key_rows::escape}}},
};

// The screens in the order the page shows them.
inline constexpr KeyScreen key_screens[] = {KeyScreen::every, KeyScreen::menu,   KeyScreen::help,
                                            KeyScreen::play,  KeyScreen::editor, KeyScreen::keys_page};

// Whether the list names this press for this screen (or for every screen): the key with the modifiers
// it was pressed with, or the key alone.
bool key_listed(KeyScreen screen, int key, unsigned modifiers);

// The page as it is read: each screen's heading, then its lines.
struct KeyPageRow {
  bool heading;
  KeyScreen screen;
  std::string text;  // the heading, or the whole line as it is spoken
  std::string keys;  // a line's keys, before its first colon; empty for a heading
  std::string what;  // and what they do, after it
};
std::span<const KeyPageRow> key_page_rows();
// The page's title, spoken with its first row when it opens.
std::string key_page_title();
