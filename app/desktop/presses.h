// Presses that come and go between two polls. The screens read the buttons as held levels, once a
// pass; a press released again before the next poll (a tap, a click sent by a switch-access tool or an
// on-screen keyboard) would never be seen held. The window reports every press as it comes, and the
// poll after it counts its button as held once, at the place it went down, even when it is up again
// by then. A press still held at the poll reads as it always did.
#pragma once

#include <allegro5/allegro.h>

// A press of button 1, 2, ... at this frame point, reported since the last poll.
void note_press_between_polls(int button, int x, int y);
// Adds the presses noted since the last poll to this poll's snapshot, and forgets them.
void add_presses_between_polls(ALLEGRO_MOUSE_STATE& state);
// Forgets them unread: a new platform brings a new window.
void forget_presses_between_polls();
