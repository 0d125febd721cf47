// Finer copies of the background and the atlas, for windows that show the frame larger than 800x600.
#pragma once

#include <allegro5/allegro.h>

#include <string>

// The picture drawn `factor` (2 or 3) times as fine as the picture at `path`, from the very same drawing,
// when the asset folder holds one made from that file as it is now; null when none was made, it is not
// whole, or the player has replaced the file at `path` since. The atlas comes as stored: magenta is
// still magenta.
ALLEGRO_BITMAP* load_finer_picture(const std::string& path, int factor);
