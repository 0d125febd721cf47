// The screens the main menu starts. Each runs its own frame loop and returns to the menu pass that called it.
#pragma once

#include "board/layout_file.h"

// The main menu loop; returns on the quit entry or Escape. The probe is the menu's hold on the user
// layout file: once it opens, it stays open until main closes it after the tear-down.
void main_menu(UserLayoutProbe& user_layout_probe);
void play_game();
void layout_editor();
void show_help();

// Draws the menu's last frame again onto the current target: a flip may leave the back buffer undefined,
// and the help lines must stand over the menu.
void redraw_menu_frame();

// Whether the pointer is over menu entry 1..5 whose text is text_width pixels wide.
bool in_menu_entry_box(int text_width, int entry, int mouse_x, int mouse_y);

// Whether the layout editor is on screen (or trying a layout); for checks that watch a whole session.
bool layout_editor_running();
