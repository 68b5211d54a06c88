#pragma once
// The run's audio output: the listener's master volume and pause, and the
// record of what every audio source was asked to do. Headless, the record is
// all there is; the front end sets `onEvent` and turns each event into real
// sound (a voice id names one playing sound from its start to its end).

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>

namespace engine {

class AudioSource;

enum class AudioEventKind {
  Play,     // the source's main sound started (from the beginning)
  OneShot,  // a one-shot sound started beside whatever else plays
  Pause,    // every sound of the source stopped advancing
  Resume,   // ... and goes on
  Stop,     // a sound was stopped before its end
  End,      // a sound reached its end
};

struct AudioEvent {
  AudioEventKind kind = AudioEventKind::Play;
  std::uint64_t voice = 0;  // 0 for Pause and Resume, which concern every voice of the source
  const AudioSource* source = nullptr;
  std::string sourceName;
  std::string clipName;
  float volumeScale = 1;
  double realTime = 0;
};

class AudioSystem {
 public:
  // Only the most recent events are kept.
  static constexpr std::size_t kKeptEvents = 1024;

  // This run's audio (one per engine).
  [[nodiscard]] static AudioSystem& current();

  [[nodiscard]] float volume() const { return volume_; }
  // Clamped to 0..1.
  void setVolume(float volume);
  [[nodiscard]] bool paused() const { return paused_; }
  void setPaused(bool paused) { paused_ = paused; }

  [[nodiscard]] const std::deque<AudioEvent>& events() const { return events_; }
  // How many events of a kind were recorded since the start (also the dropped ones).
  [[nodiscard]] std::size_t count(AudioEventKind kind) const;
  // How many sounds (main and one-shot) were started with the clip so named.
  [[nodiscard]] std::size_t startsOf(const std::string& clipName) const;

  // Called after each event is recorded.
  std::function<void(const AudioEvent&)> onEvent;

 private:
  friend class AudioSource;
  std::uint64_t NewVoice() { return nextVoice_++; }
  void Record(AudioEvent event);

  float volume_ = 1;
  bool paused_ = false;
  std::deque<AudioEvent> events_;
  std::size_t counts_[6] = {};
  std::map<std::string, std::size_t, std::less<>> startsByClip_;
  std::uint64_t nextVoice_ = 1;
};

}  // namespace engine
