/*
 * Forwards a component's requests to its object and engine, which holds the routines, delayed
 * calls and step lists. Nearly everything goes through sceneObject_, which is null until the
 * component is attached, so call these only afterwards.
 */
#include "engine/Component.h"

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

Transform& Component::transform() const { return sceneObject_->transform(); }

const std::string& Component::name() const { return sceneObject_->name(); }

bool Component::isLive() const { return enabled_ && sceneObject_->isActiveInTree() && woken_; }

void Component::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  // Under an inactive object only the flag changes; Engine::WakeAndShow reads it when the object
  // is activated and sends Shown then.
  if (markedForDestroy_ || !sceneObject_->isActiveInTree()) return;
  Engine& e = sceneObject_->engine();
  if (enabled) {
    e.WakeAndShow(*this);
  } else {
    e.SendHidden(*this);
  }
}

RoutineHandle Component::StartRoutine(Routine routine) {
  return sceneObject_->engine().StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { sceneObject_->engine().StopRoutine(handle); }

void Component::StopRoutines() { sceneObject_->engine().StopRoutinesOf(*this); }

void Component::After(float delaySeconds, std::function<void()> fn) {
  sceneObject_->engine().After(*this, delaySeconds, std::move(fn));
}

void Component::CancelDelayed() { sceneObject_->engine().CancelDelayed(*this); }

bool Component::HasDelayed() const { return sceneObject_->engine().HasDelayed(*this); }

}  // namespace engine
