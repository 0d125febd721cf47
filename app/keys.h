// Playing by keys: the presses each screen reads, the focus ring's visibility, and the pointer the keys
// stand in for. A key that acts does exactly what the mouse would: it queues the pointer polls of that
// click, and poll_mouse hands them out in place of the real pointer, one per poll.
#pragma once

#include <vector>

#include "app/desktop/platform.h"
#include "board/toolbars.h"

// The presses that came since the screen last asked; poll_keyboard gathers them.
std::vector<KeyStroke> take_key_presses();
// The oldest press not yet taken (nullptr when none), left in place, and its taking: a screen that reads
// them one by one can leave the rest for a later frame.
const KeyStroke* first_key_press();
void drop_first_key_press();
// Called by poll_keyboard.
void gather_key_presses();

// A cue for the hands: what a key did, in a short sound before the words. Heard only while the keys are in
// use (a key pressed since the real pointer last moved) or the player hears the game, so that a player on
// the mouse hears what they always have.
void play_cue(Cue cue);
// Called by poll_mouse when the real pointer has moved: the player has gone back to the mouse.
void note_pointer_moved();

// Whether the ring is on show: from the first navigation key until the real pointer moves.
bool focus_shown();
void show_focus();
void hide_focus();

// A click at (x, y) with these buttons: one poll pressed, one released.
void key_click(int x, int y, int buttons);
// The pointer rests on (x, y) for a poll, then clicks there (for controls that go by the pointer's last place).
void key_hover_click(int x, int y, int buttons);
// The pointer rests on (x, y) for a poll, then holds the primary button there while `key` stays down.
void key_hold(int x, int y, int key);
// Whether clicks of keys are still to be handed out: the pass is not idle then.
bool key_pointer_busy();
// Replaces the values poll_mouse hands out with the next poll of a key's click; false when none is queued.
bool take_key_pointer(int* x, int* y, int* buttons);
// Forgets everything queued (a new game, or the tests between sessions).
void reset_keys();

// Names of the keys each screen answers, in one place so that every screen agrees.
bool is_activate_key(const KeyStroke& press);
bool is_navigation_key(const KeyStroke& press);
// The keys that ask and change nothing: R the last sentence again, W where the player is, L what is left, P
// the free tiles by picture, O the heap's shape. Any screen answers R; the others, each screen that has
// something to tell for them. A key held with Ctrl or Alt, and a repeat, asks nothing.
enum class Asking { none, repeat, where, left, pictures, shape };
Asking asking_key(const KeyStroke& press);
// Says the last sentence again, whole, or that nothing has been said yet.
void say_again();
// The button (1..n) of a toolbar whose letter is this key (ALLEGRO_KEY_*), 0 for none.
int button_of_key(const Toolbar& bar, int key);
