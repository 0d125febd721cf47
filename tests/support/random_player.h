// A seeded random player: long scripts of pointer moves and button holds over the places that matter.
#pragma once

#include <random>

#include "tests/support/scripted_platform.h"

struct Point {
  int x, y;
};
// A place that matters somewhere on some screen: a menu entry, a tile, a toolbar button, a layer
// arrow, or any point at all.
Point random_place(std::mt19937& rng);

// Appends `polls` polls: the pointer jumps between menu entries, tiles, toolbar buttons, the layer
// arrows and stray points, and the buttons are held for a few polls at a time, mostly the primary.
void add_random_play(ScriptedPlatform& script, std::mt19937& rng, int polls);
