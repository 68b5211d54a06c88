#pragma once
// The engine note, made as it plays: a buzzing wave whose frequency follows
// the engine's pitch without a click when it changes (the phase carries on
// from one block of samples to the next). A pitch of 1 is the idle note.

#include <cstdint>

class EngineOscillator {
 public:
  static constexpr double kIdleFrequency = 42.0;  // Hz at pitch 1
  static constexpr double kMaxPitch = 6.0;

  // Adds `frames` stereo frames of the note at `pitch` and `volume` (0..1)
  // to `stereo`, saturating.
  void Mix(std::int16_t* stereo, int frames, int sampleRate, double pitch, double volume);
  // Writes the note over `stereo` instead.
  void Render(std::int16_t* stereo, int frames, int sampleRate, double pitch, double volume);

  [[nodiscard]] static double FrequencyFor(double pitch);

 private:
  double phase_ = 0;  // 0..1 through the current cycle
  double rough_ = 0;  // a slow wobble that keeps the note from sounding like a tone generator
};
