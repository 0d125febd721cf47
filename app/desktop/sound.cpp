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

// The cues' own instance, made with the first cue: the one instance reserved at start-up stays the click's,
// which plays nothing while it is busy, as it always has.
ALLEGRO_SAMPLE_INSTANCE* cue_instance = nullptr;

void open_voice() {
  if (voice_open) return;
  pause_device(false);
  voice_open = al_attach_mixer_to_voice(al_get_default_mixer(), al_get_default_voice());
}

void note_sounding(ALLEGRO_SAMPLE* sample, float speed) {
  const double seconds = al_get_sample_length(sample) / (al_get_sample_frequency(sample) * speed);
  click_ends_at = std::max(click_ends_at, al_get_time() + seconds + voice_buffers_seconds);
}

}  // namespace

void play_sound(float gain, float pan, float speed) {
  // With no sound device the game runs silent: nothing was reserved, so nothing may be played.
  if (!sound_available) return;
  open_voice();
  if (al_play_sample(click_sound, gain, pan, speed, ALLEGRO_PLAYMODE_ONCE, nullptr)) note_sounding(click_sound, speed);
}

void play_cue_sound(Cue cue) {
  const int k = static_cast<int>(cue);
  if (!sound_available || k < 0 || k >= cue_count || !cue_sounds[k]) return;
  if (!cue_instance) {
    cue_instance = al_create_sample_instance(cue_sounds[k]);
    if (cue_instance && !al_attach_sample_instance_to_mixer(cue_instance, al_get_default_mixer())) forget_cues_voice();
    if (!cue_instance) return;
  }
  open_voice();
  // A new cue cuts off the one before, as the words do.
  al_stop_sample_instance(cue_instance);
  if (al_set_sample(cue_instance, cue_sounds[k]) && al_play_sample_instance(cue_instance))
    note_sounding(cue_sounds[k], 1.0f);
}

void forget_cues_voice() {
  if (cue_instance) al_destroy_sample_instance(cue_instance);
  cue_instance = nullptr;
}

bool pause_sound_when_quiet() {
  if (!sound_available || !voice_open) return false;
  if (click_sounding()) return true;
  al_detach_voice(al_get_default_voice());
  pause_device(true);
  voice_open = false;
  return false;
}
