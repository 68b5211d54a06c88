/*
 * Holds the master volume and pause and records what the sources report. Record adds each event to
 * running totals as well as to a bounded queue, so count and startsOf still include events the
 * queue has dropped.
 */
#include "engine/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"

namespace engine {

AudioSystem& AudioSystem::current() { return Engine::current().Get<AudioSystem>(); }

void AudioSystem::setVolume(float volume) {
  // clamp would let NaN through, so the old volume stays.
  if (std::isnan(volume)) return;
  volume_ = std::clamp(volume, 0.0F, 1.0F);
}

// The enum's value is the index, so a new kind needs a longer counts_.
std::size_t AudioSystem::count(AudioEventKind kind) const { return counts_[static_cast<std::size_t>(kind)]; }

std::size_t AudioSystem::startsOf(const std::string& clipName) const {
  const auto found = startsByClip_.find(clipName);
  return found != startsByClip_.end() ? found->second : 0;
}

void AudioSystem::Record(AudioEvent event) {
  if (Engine* e = Engine::currentOrNull()) event.realTime = e->time().realTime;
  ++counts_[static_cast<std::size_t>(event.kind)];
  if (event.kind == AudioEventKind::Play || event.kind == AudioEventKind::OneShot) ++startsByClip_[event.clipName];
  events_.push_back(std::move(event));
  if (events_.size() > kKeptEvents) events_.pop_front();
  if (onEvent) onEvent(events_.back());
}

}  // namespace engine
