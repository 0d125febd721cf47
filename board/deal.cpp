// Dealing face kinds onto the tiles of the board, in equal pairs spread at random.
#include "board/deal.h"

#include <cstdlib>
#include <utility>

#include "board/board.h"

void deal_faces() {
  int faces[cell_count];
  int n = 0;

  // Faces go down in pairs a, a, b, b, ... so every kind lies on an even number of tiles
  // (with an odd board exactly one tile is left without a partner). Kinds repeat freely.
  for (const int8_t occupied : cell_occupied) {
    if (occupied <= 0) continue;
    faces[n] = n % 2 == 0 ? std::rand() % face_kinds + 1 : faces[n - 1];
    ++n;
  }

  // n random transpositions, the first index drawn before the second. This is not a uniform
  // permutation, and replays of a seed depend on exactly these draws, so keep it as it is.
  for (int swap = 0; swap < n; ++swap) {
    const int a = std::rand() % n;
    const int b = std::rand() % n;
    std::swap(faces[a], faces[b]);
  }

  int next = 0;
  for (int cell = 0; cell < cell_count; ++cell)
    if (cell_occupied[cell] > 0) cell_face[cell] = faces[next++];
}
