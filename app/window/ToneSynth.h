#pragma once
// The game ships no sound files, so every sound is made here from its clip's
// name and length: stereo 16-bit samples.
//   engine  (engine, motor, rpm)       the engine note (played live, see
//                                      EngineOscillator, when it loops)
//   curb    (zebra, curb, zebrado)     a low rumble, the tyres on the stripes
//   blowOff (turbo, blow)              a hiss of air that falls away
//   nitrous (nos, nitro)               a steady rush of noise
//   ground  (grass, gravel, dirt, sand) the deep rumble of rolling off the road
//   skid    (skid, squeal, tyre, tire) the squeal of a sliding tyre
//   impact  (crash, bump, impact, wall) a dull thump
//   tone    anything else              a short soft beep (clicks, prompts)

#include <cstdint>
#include <string_view>
#include <vector>

enum class SoundKind { Engine, Curb, BlowOff, Nitrous, Ground, Skid, Impact, Tone };

class ToneSynth {
 public:
  static constexpr int kSampleRate = 44100;
  // A clip without a length gets this many seconds; a long one is cut.
  static constexpr float kDefaultSeconds = 0.5F;
  static constexpr float kMaxSeconds = 10.0F;

  [[nodiscard]] static SoundKind KindOf(std::string_view clipName);
  // `seconds` of the sound, interleaved left, right.
  [[nodiscard]] static std::vector<std::int16_t> Render(SoundKind kind, float seconds, int sampleRate = kSampleRate);
  // The length actually rendered for a clip of `seconds`.
  [[nodiscard]] static float LengthFor(float seconds);
};
