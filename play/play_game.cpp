// The play screen (not built yet: returns at once).
#include "app/screens.h"

void play_game() {}
