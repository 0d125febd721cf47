// Dealing face kinds onto the tiles of the board, in equal pairs spread at random.
#pragma once

inline constexpr int face_kinds = 28;

// Gives every tile (cell_occupied > 0) a face 1..28 in pairs, then mixes them with n random swaps.
// Draws ceil(n/2) + 2n values from rand() and none on an empty board; empty cells keep their faces.
void deal_faces();
