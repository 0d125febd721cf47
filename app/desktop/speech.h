// The desktop's speech service (speech-dispatcher), for players who cannot see the board. Speech is off
// unless the player asked for it with --speak, or the desktop's screen reader is on (GNOME's setting
// org.gnome.desktop.a11y.applications screen-reader-enabled, read once by `gsettings` off the game's
// thread). Everything that can wait on the service runs on a thread of its own: the game only hands
// sentences over. A missing, stopped or hung service leaves it playing, silent, with one line on stderr, and
// speech comes back with one more line once the service does (it is looked for about once a second).
#pragma once

#include <string>

// Starts the speech thread; `asked` is --speak. `language` is a code like "de" or "pt_BR".
void start_speech(bool asked, const std::string& language);
// Hands a sentence to the thread; an unspoken one still waiting is dropped for the newer one.
void speak(const std::string& sentence);
// Whether the game speaks for this player: asked for, or the screen reader is on; false until that is known.
bool speech_on();
