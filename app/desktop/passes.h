// What each pass of a screen presents and how it rests: the picture on show, and the sleep of an idle
// pass. Every screen calls these in every pass; the platform in use (app/desktop/platform.h) answers them.
#pragma once

#include <allegro5/allegro.h>

#include "app/desktop/platform.h"

// --- What the window shows ---------------------------------------------------------------------------
// The window keeps the last picture presented, so a pass whose picture is the one on show need not copy
// it and flip again.

// A name no picture has had before, for a screen (1, 2, ...) whose picture has just changed.
PictureName new_picture_name(int screen);
// Whether this pass must copy its picture and flip: the window shows another picture, or has shown
// this one for the platform's refresh time. Always true while pictures are not reused (the
// straightforward drawing).
bool picture_needs_presenting(PictureName name);
// On in the game. Tests turn it off to compare every frame against a picture drawn anew and presented.
extern bool reuse_pictures;

// The window no longer shows a picture we know: the next pass presents its own anew.
void forget_picture_on_show();

// --- Asleep when idle ------------------------------------------------------------------------------
// Every pass of every screen polls, decides, presents if its picture is new, and rests. When the window
// already shows the pass's picture and the last four polls saw the same pointer with no button and no
// key held, every pass until the input changes would be this one again: the pass is idle, and the
// platform may sleep through them instead of resting. What the skipped passes would have done is
// nothing at all but the play screen's draws for the hint, which it makes up with take_slept_passes.

// The snapshots of each poll, as taken.
void note_mouse_poll(const ALLEGRO_MOUSE_STATE& state);
void note_keyboard_poll(const ALLEGRO_KEYBOARD_STATE& state);
// Whether clicks made by keys are still queued: the pointer the screens see is about to change.
void note_keys_clicking(bool clicking);
bool pass_is_idle();
// How many passes like this one the last sleep stood for (0 when this pass did not sleep).
long take_slept_passes();
// On in the game; tests turn it off to compare against the game that passes every millisecond.
extern bool sleep_when_idle;

// Short names for the calls the screens make every frame. A rest of an idle pass sleeps, and the
// rests after a sleep in the same pass are already spent.
void rest(double seconds);
// The window has just been flipped to show this picture (by default one nobody keeps track of).
void note_presented(PictureName shown);
