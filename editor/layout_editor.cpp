// The layout editor (not built yet: returns at once).
#include "app/screens.h"

void layout_editor() {}
