// The ring around what the keys have in focus: a tile, a cell, a menu entry.
#pragma once

// A ring just outside the box (x, y, w, h) in frame pixels: a dark band with a light band inside it, so
// that it stands out by brightness alone on light tiles and dark backdrops, whatever colours the eye sees.
void draw_focus_ring(float x, float y, float w, float h);

struct Toolbar;
// Each button's key letter in a small dark box on its lower right corner, in the ring's light colour: drawn
// while the ring is, so that a player of the keys sees which letter presses which button.
void draw_key_letters(const Toolbar& bar);
