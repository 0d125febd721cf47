// The game's window on the desktop: its opening size, icon and class, and what its events ask for
// (a resize, an uncovering, F11, the close button). The screens never see any of it.
#pragma once

#include <allegro5/allegro.h>

// Opens the window at the desktop's scale, resizable down to 400x300, with our icon, and starts
// listening to it, the mouse and the keyboard. Null when the window cannot be opened.
ALLEGRO_DISPLAY* open_window();
// Stops listening; before the display goes.
void close_window_events();

// Acts on everything the window has said since the last call: a new size or an uncovering shows the
// picture on show at once, scaled to the new view, and the sharp picture once the window has been
// still for a moment; F11 switches full screen, the close button and every press are remembered. True when
// the window's picture was lost and shown again, so the next pass must present its own anew.
bool handle_window_events();
// Whether a change of the window (a new size, an uncovering, F11) has come since the last call and waits
// to be acted on. Asked while the sharp picture is drawn, which gives way to it.
bool window_change_waiting();
// The window shows, or is about to show, a picture other than the one on show until now.
void window_picture_changes();
// Whether the player has used the close button. From then on Escape counts as held, so the game
// ends exactly as Escape ends it.
bool window_closed();
// Sleeps until the window, the mouse or the keyboard has something to say, or `seconds` have passed.
void wait_for_window_event(double seconds);
