/*
 * Passes a component's routine and delayed-call requests to its object's engine, naming itself as
 * the owner, and sends the enable or disable step when its flag changes. gameObject_ must be set
 * before any of this is used.
 */
#include "engine/Component.h"

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

Transform& Component::transform() const { return gameObject_->transform(); }

const std::string& Component::name() const { return gameObject_->name(); }

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy() && awoken_; }

void Component::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  // Under an inactive object only the flag changes; OnObjectActivated reads it later and sends
  // OnEnable then.
  if (markedForDestroy_ || !gameObject_->activeInHierarchy()) return;
  Engine& e = gameObject_->engine();
  if (enabled) {
    e.WakeAndEnable(*this);
  } else {
    e.SendDisable(*this);
  }
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  return gameObject_->engine().StartRoutine(*this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) { gameObject_->engine().StopRoutine(handle); }

void Component::StopAllCoroutines() { gameObject_->engine().StopRoutinesOf(*this); }

void Component::Invoke(std::function<void()> fn, float delaySeconds) {
  gameObject_->engine().Invoke(*this, std::move(fn), delaySeconds);
}

void Component::CancelInvoke() { gameObject_->engine().CancelInvokes(*this); }

bool Component::IsInvoking() const { return gameObject_->engine().HasInvokes(*this); }

}  // namespace engine
