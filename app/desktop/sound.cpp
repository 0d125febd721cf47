// While a voice is open the sound system's threads wake hundreds of times a second to mix silence;
// between clicks we close it, and with OpenAL pause its device as well.
#include "app/desktop/sound.h"

#include <AL/alc.h>
#include <AL/alext.h>
#include <allegro5/allegro_audio.h>

#include <algorithm>

#include "app/assets/handles.h"

bool sound_available;

namespace {

bool voice_open = true;
double click_ends_at = 0;
constexpr double voice_buffers_seconds = 0.25;

// The OpenAL device under the library's voice, when the library plays through OpenAL; it goes on
// mixing with no voice at all unless it is paused.
ALCdevice* openal_device() {
  ALCcontext* context = alcGetCurrentContext();
  return context ? alcGetContextsDevice(context) : nullptr;
}

void pause_device(bool pause) {
  ALCdevice* device = openal_device();
  if (!device || !alcIsExtensionPresent(device, "ALC_SOFT_pause_device")) return;
  const char* name = pause ? "alcDevicePauseSOFT" : "alcDeviceResumeSOFT";
  auto call = reinterpret_cast<void (*)(ALCdevice*)>(alcGetProcAddress(device, name));
  if (call) call(device);
}

// The click has sounded to its end once its length, at its speed, and the voice's buffers (a tenth
// of a second or so) have passed.
bool click_sounding() { return al_get_time() < click_ends_at; }

}  // namespace

namespace {

void play_sample(ALLEGRO_SAMPLE* sample, float gain, float pan, float speed) {
  // With no sound device the game runs silent: nothing was reserved, so nothing may be played.
  if (!sound_available || !sample) return;
  if (!voice_open) {
    pause_device(false);
    voice_open = al_attach_mixer_to_voice(al_get_default_mixer(), al_get_default_voice());
  }
  if (!al_play_sample(sample, gain, pan, speed, ALLEGRO_PLAYMODE_ONCE, nullptr)) return;
  const double seconds = al_get_sample_length(sample) / (al_get_sample_frequency(sample) * speed);
  click_ends_at = std::max(click_ends_at, al_get_time() + seconds + voice_buffers_seconds);
}

}  // namespace

void play_sound(float gain, float pan, float speed) { play_sample(click_sound, gain, pan, speed); }

void play_cue_sound(Cue cue) {
  const int k = static_cast<int>(cue);
  if (k >= 0 && k < cue_count) play_sample(cue_sounds[k], 1.0f, 0.0f, 1.0f);
}

bool pause_sound_when_quiet() {
  if (!sound_available || !voice_open) return false;
  if (click_sounding()) return true;
  al_detach_voice(al_get_default_voice());
  pause_device(true);
  voice_open = false;
  return false;
}
