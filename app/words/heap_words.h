// The heap told as a whole: the tiles on each layer and the rows and columns they span, from the board
// arrays as they stand, whichever screen set them.
#pragma once

#include <string>

// "layer 1: 40 tiles, layer 2: 16 tiles; rows 1 to 8, columns 2 to 12", the layers with no tile left
// out; with no tile at all, that none is left.
std::string heap_shape();
// How many tiles lie on the board, on every layer.
int tiles_on_board();
