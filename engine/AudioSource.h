#pragma once
// A sound emitter on an object. It plays one main sound (Play: the clip, from
// the start, looping when asked) and any number of one-shot sounds beside it
// (PlayOnce: each plays once to its end, overlapping the others).
//
// Timing: sounds advance by the frame's unscaled time × |pitch|, so a clip
// of length L at pitch p ends L / p real seconds after it started, whatever
// the game's time scale (the game pauses sound on its own through
// AudioListener::setPause, which stops every source advancing). A sound
// started during a frame begins advancing in the next one.
//
// Disabling the source, or deactivating or destroying its object, stops all
// of its sounds; enabling it again replays the clip when playOnAwake is set.

#include <cstdint>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/AudioSystem.h"
#include "engine/Component.h"

namespace engine {

enum class AudioRolloffMode { Logarithmic, Linear };

class AudioSource final : public Component {
 public:
  struct Voice {
    std::uint64_t id = 0;
    Ref<AudioClip> clip;
    double time = 0;  // seconds into the clip
    float volumeScale = 1;
    bool oneShot = false;
    std::int64_t startFrame = 0;
  };

  Ref<AudioClip> clip;
  float volume = 1;  // 0..1
  float pitch = 1;
  bool loop = false;
  float spatialBlend = 0;  // 0: heard the same everywhere, 1: fully positional
  float minDistance = 1;   // metres within which a positional sound is at full volume
  float maxDistance = 500;
  AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
  float dopplerLevel = 1;
  bool playOnAwake = true;
  bool mute = false;
  // Keeps advancing while the listener is paused (menu sounds).
  bool ignoreListenerPause = false;

  // Restarts the main sound from the beginning (or from the time set before),
  // un-pausing the source. Nothing without a clip; refused with a warning on
  // a source that is not active and enabled.
  void Play();
  // Stops the main sound and every one-shot.
  void Stop();
  void Pause();
  void Resume();
  // Plays `oneShotClip` once at volume × volumeScale, beside whatever plays.
  void PlayOnce(AudioClip* oneShotClip, float volumeScale = 1.0F);

  // A sound is playing and the source is not paused (the listener's pause
  // does not change it).
  [[nodiscard]] bool isPlaying() const { return !paused_ && !voices_.empty(); }
  [[nodiscard]] bool isPaused() const { return paused_; }
  // Seconds into the main sound (0 when it is not playing).
  [[nodiscard]] float time() const;
  // Moves the main sound, or sets where the next Play starts; clamped to the clip.
  void setTime(float seconds);
  [[nodiscard]] const std::vector<Voice>& voices() const { return voices_; }

  // The distance factor of a positional sound heard `distance` metres away,
  // blended with 1 by spatialBlend.
  [[nodiscard]] float Attenuation(float distance) const;
  // What a voice is heard at: its volumes, the listener's and the distance.
  [[nodiscard]] float Loudness(const Voice& voice, float distance) const;

  void Shown() override;
  void Hidden() override;
  void Tick() override;

 private:
  [[nodiscard]] bool CanPlay(const char* what) const;
  void StartVoice(AudioClip& voiceClip, float volumeScale, bool oneShot);
  void StopVoices(bool oneShotsToo);
  void Report(AudioEventKind kind, const Voice* voice) const;
  [[nodiscard]] Voice* mainVoice();
  [[nodiscard]] const Voice* mainVoice() const;

  std::vector<Voice> voices_;
  bool paused_ = false;
  float startTime_ = 0;
};

}  // namespace engine
