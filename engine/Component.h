#pragma once
// A behaviour attached to a SceneObject. The frame loop calls its lifecycle
// steps, in this order over its life:
//   Wake         once, when its object is first active in its tree
//   Shown        each time it becomes active and enabled
//   Begin        once, before its first per-frame step
//   PhysicsStep  every physics step
//   Tick         every frame
//   AfterTick    every frame, after every component's Tick
//   Hidden       each time it stops being active and enabled
//   Teardown     once, when it (or its object) is destroyed, if it ever woke
// Components run in creation order.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {

class SceneObject;
class Transform;
class Collider;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  [[nodiscard]] SceneObject& sceneObject() const { return *sceneObject_; }
  [[nodiscard]] Transform& transform() const;
  [[nodiscard]] const std::string& name() const override;

  [[nodiscard]] bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  [[nodiscard]] bool isLive() const;

  template <class T>
  [[nodiscard]] T* Find() const;
  template <class T>
  [[nodiscard]] T* FindBelow(bool includeInactive = false) const;
  template <class T>
  [[nodiscard]] T* FindAbove() const;

  // Routines run on this component; they stop when its object is deactivated
  // or destroyed. Any component may start one on another.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopRoutines();

  // Calls fn after a delay in scaled seconds. Several may be pending; they
  // outlive deactivation and end with the component.
  void After(float delaySeconds, std::function<void()> fn);
  void CancelDelayed();
  [[nodiscard]] bool HasDelayed() const;

  // Lifecycle steps, called by the engine.
  virtual void Wake() {}
  virtual void Shown() {}
  virtual void Begin() {}
  // Only components that can run are in a step's list: active in their
  // tree, enabled and begun; hiding takes them out, showing puts them back
  // in creation order. One that does not override one of these three steps
  // leaves that step's list for good the first time it is called, so
  // scenery with no behaviour costs the frame nothing. An override must not
  // call these.
  virtual void PhysicsStep() { stepsUnused_ |= kPhysicsStep; }
  virtual void Tick() { stepsUnused_ |= kTickStep; }
  virtual void AfterTick() { stepsUnused_ |= kAfterTickStep; }
  virtual void Hidden() {}
  virtual void Teardown() {}

  // Physics events, delivered after the physics step that caused them.
  // `other` is the collider of the other object.
  virtual void TriggerEntered(Collider& /*other*/) {}
  virtual void TriggerLeft(Collider& /*other*/) {}
  virtual void Bumped(Collider& /*other*/) {}

 private:
  friend class SceneObject;
  friend class Engine;

  SceneObject* sceneObject_ = nullptr;
  bool enabled_ = true;
  bool woken_ = false;
  bool started_ = false;
  bool shownSent_ = false;         // Shown was called and Hidden not yet
  bool markedForDestroy_ = false;  // destroyed on its own; lookups no longer see it
  bool doomed_ = false;            // it or its object is to be destroyed: no more steps
  static constexpr unsigned kPhysicsStep = 1;
  static constexpr unsigned kTickStep = 2;
  static constexpr unsigned kAfterTickStep = 4;
  unsigned stepsUnused_ = 0;  // the steps found not overridden
  unsigned inSteps_ = 0;      // the step lists it is in now
  std::uint64_t order_ = 0;   // creation order, the order of the step lists
};

}  // namespace engine

// Components and objects are used together; SceneObject.h also defines the
// component lookups above.
#include "engine/SceneObject.h"
