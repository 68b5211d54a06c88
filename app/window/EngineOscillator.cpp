#include "app/window/EngineOscillator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kLevel = 0.35;  // of full scale at volume 1, leaving room for the other sounds

// One cycle of the note: the firing pulse (a sawtooth) with its lower
// harmonics, for a rounder sound.
double Wave(double phase) {
  const double saw = 2 * phase - 1;
  return 0.45 * saw + 0.35 * std::sin(kTwoPi * phase) + 0.2 * std::sin(2 * kTwoPi * phase);
}

}  // namespace

double EngineOscillator::FrequencyFor(double pitch) {
  if (!std::isfinite(pitch)) pitch = 1;
  return kIdleFrequency * std::clamp(std::fabs(pitch), 0.1, kMaxPitch);
}

void EngineOscillator::Mix(std::int16_t* stereo, int frames, int sampleRate, double pitch, double volume) {
  if (sampleRate <= 0) return;
  const double step = FrequencyFor(pitch) / sampleRate;
  const double gain = kLevel * std::clamp(volume, 0.0, 1.0) * 32767.0;
  for (int i = 0; i < frames; ++i) {
    rough_ += 7.0 / sampleRate;
    if (rough_ >= 1) rough_ -= 1;
    const double wobble = 1 + 0.08 * std::sin(kTwoPi * rough_);
    const double s = Wave(phase_) * wobble * gain;
    phase_ += step;
    phase_ -= std::floor(phase_);
    for (int ch = 0; ch < 2; ++ch) {
      std::int16_t& out = stereo[2 * i + ch];
      out = static_cast<std::int16_t>(std::clamp(out + s, -32768.0, 32767.0));
    }
  }
}

void EngineOscillator::Render(std::int16_t* stereo, int frames, int sampleRate, double pitch, double volume) {
  std::fill(stereo, stereo + 2 * static_cast<std::ptrdiff_t>(frames), std::int16_t{0});
  Mix(stereo, frames, sampleRate, pitch, volume);
}
