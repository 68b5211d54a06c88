/*
 * Picks a kind of sound from a clip's name and renders it as interleaved stereo samples. KindOf
 * gives the kind, and Render takes it with a length that it first passes through LengthFor. The
 * engine kind is filled by an EngineOscillator and then faded; the others are built sample by
 * sample from sines and filtered noise. Nothing is kept between calls, and the noise generator
 * starts from the same seed each time.
 */
#include "app/window/ToneSynth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <random>
#include <string>

#include "app/window/EngineOscillator.h"

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

bool Has(const std::string& name, std::string_view word) { return name.find(word) != std::string::npos; }

// Rises over 5 ms and falls over the last 20 ms, so no sound starts or ends with a click.
double Envelope(double t, double length) { return std::clamp(std::min(t / 0.005, (length - t) / 0.02), 0.0, 1.0); }

}  // namespace

// The first matching group wins, so a name with words from two groups takes the earlier one:
// "dirt_skid" is Ground, not Skid.
SoundKind ToneSynth::KindOf(std::string_view clipName) {
  std::string name(clipName);
  // The character goes through unsigned char because tolower is undefined for negative values
  // other than EOF.
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (Has(name, "engine") || Has(name, "motor") || Has(name, "rpm")) return SoundKind::Engine;
  if (Has(name, "zebra") || Has(name, "curb")) return SoundKind::Curb;
  if (Has(name, "turbo") || Has(name, "blow")) return SoundKind::BlowOff;
  if (Has(name, "nos") || Has(name, "nitro")) return SoundKind::Nitrous;
  if (Has(name, "grass") || Has(name, "gravel") || Has(name, "dirt") || Has(name, "sand")) return SoundKind::Ground;
  if (Has(name, "skid") || Has(name, "squeal") || Has(name, "tyre") || Has(name, "tire")) return SoundKind::Skid;
  if (Has(name, "crash") || Has(name, "bump") || Has(name, "impact") || Has(name, "wall")) return SoundKind::Impact;
  return SoundKind::Tone;
}

float ToneSynth::LengthFor(float seconds) {
  // NaN, infinity, zero and negative lengths all become the default half second, so the divisions
  // by length in Render never meet zero.
  if (!std::isfinite(seconds) || seconds <= 0) return kDefaultSeconds;
  return std::min(seconds, kMaxSeconds);
}

std::vector<std::int16_t> ToneSynth::Render(SoundKind kind, float seconds, int sampleRate) {
  const double length = LengthFor(seconds);
  // Half a second at 44100 gives 22050 frames and 44100 samples. A length too short for one whole
  // frame still gets one, so the buffer is never empty.
  const int frames = std::max(1, static_cast<int>(length * sampleRate));
  std::vector<std::int16_t> out(2 * static_cast<std::size_t>(frames), 0);
  if (kind == SoundKind::Engine) {
    EngineOscillator note;
    note.Render(out.data(), frames, sampleRate, 1.0, 1.0);
    for (int i = 0; i < frames; ++i) {
      const double gain = Envelope(static_cast<double>(i) / sampleRate, length);
      for (std::size_t ch = 0; ch < 2; ++ch) {
        auto& v = out[2 * static_cast<std::size_t>(i) + ch];
        // The gain lies between 0 and 1, so scaling in place cannot leave the 16-bit range.
        v = static_cast<std::int16_t>(v * gain);
      }
    }
    return out;
  }
  std::minstd_rand noiseSource(12345);  // the same sound every run
  std::uniform_real_distribution<double> noise(-1.0, 1.0);
  double low = 0;   // a one-pole low-pass of the noise
  double high = 0;  // ... and what the low-pass took out
  double deep = 0;  // the low-pass of the low-pass
  for (int i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / sampleRate;
    const double n = noise(noiseSource);
    // Moves 8 percent of the way to the new noise value per sample: from 0, a noise value of 1
    // gives low 0.08 and high 0.92. The state carries over between samples, so the step must run
    // in each pass.
    low += 0.08 * (n - low);
    high = n - low;
    double s = 0;
    switch (kind) {
      case SoundKind::Curb: {
        // A 38 Hz buzz beaten by the stripes going by, about 14 a second.
        const double buzz = std::sin(kTwoPi * 38 * t) > 0 ? 1.0 : -1.0;
        // Swings between 0.2 and 1.0, so the buzz pulses without falling silent.
        const double stripes = 0.6 + 0.4 * std::sin(kTwoPi * 14 * t);
        s = 0.35 * (0.7 * buzz + 0.3 * low * 4) * stripes;
        break;
      }
      case SoundKind::BlowOff: {
        // A quick sharp hiss with a whistle sliding down, dying away.
        const double decay = std::exp(-t / (length * 0.35));
        const double whistle = std::sin(kTwoPi * (2400 - 1400 * t / length) * t);
        s = (0.4 * high + 0.08 * whistle) * decay;
        break;
      }
      case SoundKind::Nitrous:
        s = 0.25 * (0.6 * high + 0.4 * low * 3);
        break;
      case SoundKind::Ground:
        // Low-passed noise, heavier still: the wheels drumming on soft ground.
        deep += 0.05 * (low - deep);
        // Filtering twice leaves the noise faint, so deep is raised sixfold before mixing.
        s = 0.6 * deep * 6 + 0.05 * low;
        break;
      case SoundKind::Skid: {
        // A wavering squeal over a hiss.
        const double squeal = std::sin(kTwoPi * (1150 + 60 * std::sin(kTwoPi * 6 * t)) * t);
        s = 0.18 * squeal + 0.08 * high;
        break;
      }
      case SoundKind::Impact:
        // The decay is in absolute time: after 0.12 seconds about 37 percent is left, whatever the
        // clip's length.
        s = (0.5 * std::sin(kTwoPi * 70 * t) + 0.2 * low * 3) * std::exp(-t / 0.12);
        break;
      case SoundKind::Tone:
      // Engine has already returned above; the label here keeps the switch complete.
      case SoundKind::Engine:
        s = 0.25 * std::sin(kTwoPi * 880 * t) * std::exp(-t / 0.08);
        break;
    }
    // Clamped before the cast, since converting an out-of-range double to a 16-bit integer is
    // undefined: a value of 1.2 would reach 39320 and is held at 32767.
    const auto v = static_cast<std::int16_t>(std::clamp(s * Envelope(t, length) * 32767.0, -32768.0, 32767.0));
    out[2 * static_cast<std::size_t>(i)] = v;
    out[2 * static_cast<std::size_t>(i) + 1] = v;
  }
  return out;
}
