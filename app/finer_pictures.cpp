// Finding the finer pictures that belong to the background and the atlas as they are now.
#include "app/finer_pictures.h"

ALLEGRO_BITMAP* load_finer_picture(const std::string&, int) { return nullptr; }
