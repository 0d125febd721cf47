// Which tile parts later tiles hide, at the scale a picture is drawn at.
#pragma once

// Whether the later neighbours of `covered_by` (see later_neighbours) hide a tile's face (`face`) or
// its whole body, drawn at `scale`. Only where the tiles are drawn one to one from their picture (a
// scale of 1, 2 or 3 with its own picture) is it known which pixels a draw covers; at any other scale
// the filtered edges may let a little through, and nothing is hidden.
bool tile_part_hidden(int covered_by, bool face, double scale);

// Makes the pictures the scale draws from and works out what they hide, outside any batch of draws.
void prepare_for_scale(double scale);
