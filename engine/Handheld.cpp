/*
 * Records each vibration with the current engine's Handheld, dropping the oldest beyond 512 while
 * the count keeps growing, then calls the optional hook.
 */
#include "engine/Handheld.h"

#include "engine/Engine.h"

namespace engine {

Handheld& Handheld::current() { return Engine::current().Get<Handheld>(); }

void Handheld::Vibrate() {
  Engine& e = Engine::current();
  Handheld& self = e.Get<Handheld>();
  self.recent_.push_back({e.time().unscaledTime, e.time().frameCount});
  if (self.recent_.size() > kKeptVibrations) self.recent_.pop_front();
  ++self.count_;
  if (self.onVibrate) self.onVibrate();
}

}  // namespace engine
