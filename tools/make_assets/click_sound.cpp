// The one sound of the game: a short, soft tap of tile on tile, synthesised and written as a 16-bit WAV.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "art.h"

namespace {

constexpr int rate = sound_rate;
constexpr double pi = 3.14159265358979323846;
constexpr double length = 0.075;   // seconds; played 1.8 times faster for the shuffle it is still a tap
constexpr double attack = 0.0015;  // a raised-cosine start, so the first sample leaves silence gently
constexpr double release = 0.010;  // and a raised-cosine end that lands exactly on zero
constexpr double peak = 0.42;      // of full scale: soft beside other sounds, far from clipping

// A damped partial: the tap is a few of these, a low knock under a brighter click.
struct Partial {
  double frequency, amplitude, decay;  // decay: seconds for the partial to fall to 1/e
};
constexpr Partial partials[] = {
    {620.0, 0.55, 0.016},
    {1240.0, 0.30, 0.009},
    {2150.0, 0.12, 0.005},
    {310.0, 0.35, 0.022},
};

// A tiny deterministic noise source for the contact of the two tiles; the same seed every build.
class Noise {
 public:
  double next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<double>(state_ >> 8) / static_cast<double>(1u << 24) * 2.0 - 1.0;
  }

 private:
  std::uint32_t state_ = 0x4f727665u;
};

std::vector<double> tap() {
  const int n = static_cast<int>(length * rate);
  std::vector<double> wave(n);
  Noise noise;
  double smoothed = 0;
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / rate;
    double v = 0;
    for (const Partial& p : partials) v += p.amplitude * std::exp(-t / p.decay) * std::sin(2 * pi * p.frequency * t);
    // Low-passed noise, gone within a few milliseconds: the "contact" at the start of the tap.
    smoothed += 0.25 * (noise.next() - smoothed);
    v += 0.35 * smoothed * std::exp(-t / 0.002);
    double envelope = 1.0;
    if (t < attack) envelope = 0.5 - 0.5 * std::cos(pi * t / attack);
    if (t > length - release) envelope *= 0.5 + 0.5 * std::cos(pi * (t - (length - release)) / release);
    wave[i] = v * envelope;
  }
  wave.back() = 0.0;
  double loudest = 0;
  for (double v : wave) loudest = std::max(loudest, std::fabs(v));
  for (double& v : wave) v *= peak / loudest;
  return wave;
}

}  // namespace

std::vector<std::uint8_t> click_sound_wav() { return wav_bytes(tap()); }

namespace {

void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(v & 0xff);
  out.push_back((v >> 8) & 0xff);
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  put16(out, v & 0xffff);
  put16(out, v >> 16);
}

void put_tag(std::vector<std::uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

}  // namespace

std::vector<std::uint8_t> wav_bytes(const std::vector<double>& wave) {
  const std::uint32_t data_bytes = static_cast<std::uint32_t>(wave.size() * 2);
  std::vector<std::uint8_t> out;
  put_tag(out, "RIFF");
  put32(out, 36 + data_bytes);
  put_tag(out, "WAVE");
  put_tag(out, "fmt ");
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 1);  // mono
  put32(out, sound_rate);
  put32(out, sound_rate * 2);
  put16(out, 2);
  put16(out, 16);
  put_tag(out, "data");
  put32(out, data_bytes);
  for (double v : wave) {
    const long s = std::lround(std::clamp(v, -1.0, 1.0) * 32767.0);
    put16(out, static_cast<std::uint32_t>(static_cast<std::int16_t>(s)) & 0xffff);
  }
  return out;
}
