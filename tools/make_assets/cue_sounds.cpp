// The cues for the hands: short, soft tones that tell a player on the keys what a key did before the words
// come. Each is a few notes of a sine with a faint overtone, every note rising out of silence and falling
// back into it; they differ in pitch and in the way the notes go, so that no two are mistaken.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "art.h"

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double attack = 0.003;   // a raised-cosine start for every note
constexpr double release = 0.008;  // and a raised-cosine end that lands on zero

struct Note {
  double start, length;  // seconds
  double frequency;
  double decay;     // seconds to fall to 1/e
  double overtone;  // the second partial's share: 0 a pure tone, more a rounder, woodier one
  int partial;      // which multiple of the frequency that overtone is
};

struct Cue {
  std::vector<Note> notes;
  double peak;  // of full scale
};

// Selected: one light, high tap. A pair taken: two notes going up. A mismatch: two dull notes going down.
// A refused key: one low knock. The board cleared: four notes up a chord, the last left to ring.
const Cue cues[] = {
    {{{0.000, 0.065, 988.0, 0.030, 0.15, 2}}, 0.30},
    {{{0.000, 0.055, 784.0, 0.030, 0.12, 2}, {0.050, 0.075, 1175.0, 0.035, 0.12, 2}}, 0.32},
    {{{0.000, 0.060, 440.0, 0.045, 0.22, 3}, {0.055, 0.075, 370.0, 0.045, 0.22, 3}}, 0.30},
    {{{0.000, 0.090, 196.0, 0.030, 0.30, 2}}, 0.36},
    {{{0.000, 0.100, 523.0, 0.080, 0.12, 2},
      {0.090, 0.100, 659.0, 0.080, 0.12, 2},
      {0.180, 0.100, 784.0, 0.080, 0.12, 2},
      {0.270, 0.300, 1047.0, 0.120, 0.12, 2}},
     0.32},
};

double note_at(const Note& note, double t) {
  const double local = t - note.start;
  if (local < 0 || local > note.length) return 0;
  double envelope = std::exp(-local / note.decay);
  if (local < attack) envelope *= 0.5 - 0.5 * std::cos(pi * local / attack);
  if (local > note.length - release) envelope *= 0.5 + 0.5 * std::cos(pi * (local - (note.length - release)) / release);
  const double phase = 2 * pi * note.frequency * local;
  return envelope * (std::sin(phase) + note.overtone * std::sin(note.partial * phase));
}

std::vector<double> render(const Cue& cue) {
  double end = 0;
  for (const Note& note : cue.notes) end = std::max(end, note.start + note.length);
  const int n = static_cast<int>(end * sound_rate) + 1;
  std::vector<double> wave(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / sound_rate;
    for (const Note& note : cue.notes) wave[static_cast<size_t>(i)] += note_at(note, t);
  }
  wave.back() = 0.0;
  double loudest = 0;
  for (const double v : wave) loudest = std::max(loudest, std::fabs(v));
  for (double& v : wave) v *= cue.peak / loudest;
  return wave;
}

}  // namespace

std::vector<std::vector<std::uint8_t>> cue_sound_wavs() {
  std::vector<std::vector<std::uint8_t>> wavs;
  for (const Cue& cue : cues) wavs.push_back(wav_bytes(render(cue)));
  return wavs;
}
