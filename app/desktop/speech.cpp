// The desktop's speech service, for players who cannot see the board.
#include "app/desktop/platform.h"

void AllegroPlatform::say(const std::string& sentence) { (void)sentence; }
