/*
 * Logs each vibration on the current engine's Vibrator, then calls the hook if one is set.
 */
#include "engine/Vibrator.h"

#include "engine/Engine.h"

namespace engine {

Vibrator& Vibrator::current() { return Engine::current().Get<Vibrator>(); }

void Vibrator::Vibrate() {
  Engine& e = Engine::current();
  Vibrator& self = e.Get<Vibrator>();
  self.recent_.push_back({e.time().realTime, e.time().frameCount});
  // Call 513 drops the oldest entry, while count_ keeps rising.
  if (self.recent_.size() > kKeptVibrations) self.recent_.pop_front();
  ++self.count_;
  if (self.onVibrate) self.onVibrate();
}

}  // namespace engine
