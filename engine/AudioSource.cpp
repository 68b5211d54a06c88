/*
 * Plays a main sound and overlapping one-shots as a list of voices. StartVoice adds a voice, Tick
 * advances the list and drops what has ended, and StopVoices removes voices early. Each change is
 * reported to the AudioSystem, whose onEvent may call straight back into this source, so voices_
 * is brought up to date before anything is reported.
 */
#include "engine/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/AudioListener.h"
#include "engine/AudioSystem.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {
namespace {

float ClipEnd(const AudioClip* clip) { return clip != nullptr ? clip->length() : 0.0F; }

std::string ClipName(const Ref<AudioClip>& clip) {
  const AudioClip* c = clip.get();
  return c != nullptr ? c->name() : std::string();
}

}  // namespace

bool AudioSource::CanPlay(const char* what) const {
  if (isLive()) return true;
  Log::Warning(std::string("AudioSource: cannot ") + what + " on a disabled audio source", this);
  return false;
}

AudioSource::Voice* AudioSource::mainVoice() {
  const auto it = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.oneShot; });
  return it == voices_.end() ? nullptr : &*it;
}

const AudioSource::Voice* AudioSource::mainVoice() const {
  const auto it = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.oneShot; });
  return it == voices_.end() ? nullptr : &*it;
}

void AudioSource::StartVoice(AudioClip& voiceClip, float volumeScale, bool oneShot) {
  Voice voice;
  voice.id = AudioSystem::current().NewVoice();
  voice.clip = &voiceClip;
  voice.volumeScale = volumeScale;
  voice.oneShot = oneShot;
  voice.startFrame = Engine::current().time().frameCount;
  if (!oneShot) {
    voice.time = startTime_;
    // A time set in advance serves one start only; the Play after that begins at zero.
    startTime_ = 0;
  }
  // Report gets the local copy, not the list's element: a listener that starts another sound may
  // make voices_ reallocate.
  voices_.push_back(voice);
  Report(oneShot ? AudioEventKind::OneShot : AudioEventKind::Play, &voice);
}

void AudioSource::Report(AudioEventKind kind, const Voice* voice) const {
  AudioEvent event{.kind = kind, .source = this, .sourceName = name()};
  if (voice != nullptr) {
    event.voice = voice->id;
    event.clipName = ClipName(voice->clip);
    event.volumeScale = voice->volumeScale;
  }
  AudioSystem::current().Record(std::move(event));
}

void AudioSource::StopVoices(bool oneShotsToo) {
  // Stopped voices are copied out and reported after the erase, because a listener that starts a
  // sound during it would change the list being walked.
  std::vector<Voice> stopped;
  std::erase_if(voices_, [&](const Voice& v) {
    if (v.oneShot && !oneShotsToo) return false;
    stopped.push_back(v);
    return true;
  });
  for (const Voice& v : stopped) Report(AudioEventKind::Stop, &v);
}

void AudioSource::Play() {
  if (!clip || !CanPlay("play")) return;
  // One-shots survive a restart of the main sound. Since paused_ covers the whole source, clearing
  // it also lets paused one-shots go on.
  StopVoices(false);
  paused_ = false;
  StartVoice(*clip, 1.0F, false);
}

void AudioSource::Stop() {
  paused_ = false;
  startTime_ = 0;
  StopVoices(true);
}

void AudioSource::Pause() {
  // Without voices there is nothing to pause, so a Pause before Play does not hold that Play back.
  if (paused_ || voices_.empty()) return;
  paused_ = true;
  Report(AudioEventKind::Pause, nullptr);
}

void AudioSource::Resume() {
  if (!paused_) return;
  paused_ = false;
  Report(AudioEventKind::Resume, nullptr);
}

void AudioSource::PlayOnce(AudioClip* oneShotClip, float volumeScale) {
  if (oneShotClip == nullptr) {
    Log::Error("AudioSource: PlayOnce was called without a clip", this);
    return;
  }
  if (!CanPlay("play a one-shot")) return;
  // NaN and negative scales become silence, while scales above 1 are kept. paused_ is left alone,
  // so a one-shot started on a paused source waits until Resume or Play clears it.
  StartVoice(*oneShotClip, std::isnan(volumeScale) ? 0.0F : std::max(0.0F, volumeScale), true);
}

float AudioSource::time() const {
  const Voice* v = mainVoice();
  return v != nullptr ? static_cast<float>(v->time) : 0.0F;
}

void AudioSource::setTime(float seconds) {
  if (std::isnan(seconds)) return;
  Voice* v = mainVoice();
  // Without a clip the end is 0, so any time set is clamped to 0.
  const float end = ClipEnd(v != nullptr ? v->clip.get() : clip.get());
  const float t = std::clamp(seconds, 0.0F, end);
  if (v != nullptr) {
    v->time = t;
  } else {
    startTime_ = t;
  }
}

// With distances 1 and 500, a sound 4 m away gets 1/4 when logarithmic, and from 500 m on it stays
// at 1/500. With spatialBlend 0.5 the 1/4 becomes 0.5 + 0.5 × 0.25 = 0.625. Linear between 1 and 5
// gives 0.75 at 2 m.
float AudioSource::Attenuation(float distance) const {
  const float lo = std::max(0.0F, minDistance);
  // A far distance below the near one is raised to it, so the linear range is never negative; when
  // both are equal the linear sound cuts to 0 just past them.
  const float hi = std::max(lo, maxDistance);
  const float d = std::max(0.0F, distance);
  float factor = 1.0F;
  if (d > lo) {
    if (rolloffMode == AudioRolloffMode::Linear) {
      factor = hi > lo ? Clamp01(1.0F - (d - lo) / (hi - lo)) : 0.0F;
    } else {
      // Falls off as 1/distance past the near distance, and no further past
      // the far one.
      factor = lo > 0.0F ? lo / std::min(d, hi) : 0.0F;
    }
  }
  const float blend = Clamp01(spatialBlend);
  return (1.0F - blend) + blend * factor;
}

float AudioSource::Loudness(const Voice& voice, float distance) const {
  if (mute) return 0.0F;
  return Clamp01(volume) * voice.volumeScale * AudioListener::volume() * Attenuation(distance);
}

void AudioSource::Shown() {
  if (playOnAwake && clip) Play();
}

// Stop also clears the pause and any time set in advance, so enabling the source again starts
// afresh.
void AudioSource::Hidden() { Stop(); }

void AudioSource::Tick() {
  if (paused_ || voices_.empty()) return;
  AudioSystem& audio = AudioSystem::current();
  if (audio.paused() && !ignoreListenerPause) return;
  Engine& e = Engine::current();
  // A negative pitch advances like a positive one, and pitch 0 holds the voices where they are.
  const double step = static_cast<double>(e.time().realDelta) * std::abs(static_cast<double>(pitch));
  const std::int64_t frame = e.time().frameCount;

  std::vector<Voice> ended;
  std::erase_if(voices_, [&](Voice& v) {
    // A voice started earlier in this same frame has not yet sounded for the frame's time step, so
    // it waits for the next.
    if (v.startFrame >= frame) return false;
    const AudioClip* c = v.clip.get();
    const double end = ClipEnd(c);
    v.time += step;
    if (!v.oneShot && loop && c != nullptr) {
      // The remainder carries over the loop point: a 2 s clip at 1.9 s with a step of 0.3 goes to
      // 0.2, not 0. A looping clip of length 0 has nowhere to wrap and stays listed until stopped.
      if (end > 0.0) v.time = std::fmod(v.time, end);
      return false;
    }
    // A voice whose clip is gone ends here, even if it was looping.
    if (c != nullptr && v.time < end) return false;
    ended.push_back(v);
    return true;
  });
  // Reported once the list is settled: a listener may start sounds again.
  for (const Voice& v : ended) Report(AudioEventKind::End, &v);
}

}  // namespace engine
