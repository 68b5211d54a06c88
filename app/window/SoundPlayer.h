#pragma once
// The audio sources, heard. Each sound an audio source starts is played on a
// mixer channel until the source stops it or it ends: a looping engine note
// live, its pitch following the source's pitch; every other sound made once
// from its clip's name and length (ToneSynth). Every frame each channel takes
// its source's loudness (its volume, the listener's master volume and the
// distance to the listener) and pauses while its source, or the listener,
// is paused — unless the source ignores the listener's pause. A positional
// sound is also panned: towards the ear on the side of the listener it is
// heard from.
//
// Without an audio device the game plays on in silence, and says so once.

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "app/window/ToneSynth.h"
#include "engine/Math.h"

namespace engine {
class AudioSource;
struct AudioEvent;
}  // namespace engine

class SoundPlayer {
 public:
  static constexpr int kChannels = 32;

  SoundPlayer();
  ~SoundPlayer();
  SoundPlayer(const SoundPlayer&) = delete;
  SoundPlayer& operator=(const SoundPlayer&) = delete;

  [[nodiscard]] bool open() const { return open_; }
  // What an audio source was asked to do.
  void OnEvent(const engine::AudioEvent& event);
  // Each frame: loudness, pitch and pause of every sound playing.
  void Tick();
  // Where a sound `toSource` away from the listener is heard, −1 (left) to
  // 1 (right), as far as the source is positional (spatialBlend).
  [[nodiscard]] static float Pan(engine::Vector3 toSource, engine::Vector3 listenerRight, float spatialBlend);
  // The mixer's left and right gains (0..255) of a pan, at equal loudness.
  [[nodiscard]] static std::pair<Uint8, Uint8> Gains(float pan);
  // Sounds playing now.
  [[nodiscard]] std::size_t playing() const { return voices_.size(); }

 private:
  struct LiveNote;
  struct Voice {
    const engine::AudioSource* source = nullptr;
    int channel = -1;
    bool paused = false;
    float pan = 0;
    std::unique_ptr<LiveNote> note;
  };
  struct Chunk {
    std::vector<std::int16_t> samples;
    Mix_Chunk* chunk = nullptr;
  };

  void StartSound(const engine::AudioEvent& event);
  void Halt(std::uint64_t voice);
  Mix_Chunk* ChunkFor(SoundKind kind, float seconds);
  static void RenderNote(int channel, void* stream, int length, void* note);

  bool open_ = false;
  int sampleRate_ = ToneSynth::kSampleRate;
  std::map<std::uint64_t, Voice> voices_;
  std::map<std::pair<SoundKind, int>, Chunk> chunks_;  // by kind and milliseconds
  Chunk silence_;                                      // what a live note's channel loops under its effect
};
