// The click: played through a voice that is open only while it sounds, so an idle game lets the
// sound system sleep.
#pragma once

// True once a sample instance is reserved (at start-up); without a sound device the game is silent.
extern bool sound_available;

// Plays the click sample; opens the voice first when it was put away. Silent without a sound device.
void play_sound(float gain, float pan, float speed);
// Plays a cue's sample on an instance of the cues' own, cutting off the cue before; silent without the
// device or the cue's file.
enum class Cue;
void play_cue_sound(Cue cue);
// Destroys the cues' instance, before the samples it plays go.
void forget_cues_voice();
// Puts the voice away when no click is sounding; the next click opens it again. True while a click
// is still sounding, so a sleep should end soon and try again.
bool pause_sound_when_quiet();
