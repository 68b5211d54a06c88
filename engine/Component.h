#pragma once
// A behaviour attached to a GameObject. The frame loop calls its lifecycle
// steps, in this order over its life:
//   Awake      once, when its object is first active in the hierarchy
//   OnEnable   each time it becomes active and enabled
//   Start      once, before its first per-frame step
//   FixedUpdate / Update / LateUpdate   every physics step / frame
//   OnDisable  each time it stops being active and enabled
//   OnDestroy  once, when it (or its object) is destroyed, if it ever woke
// Components run in creation order.

#include <functional>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  [[nodiscard]] GameObject& gameObject() const { return *gameObject_; }
  [[nodiscard]] Transform& transform() const;
  [[nodiscard]] const std::string& name() const override;

  [[nodiscard]] bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  [[nodiscard]] bool isActiveAndEnabled() const;

  template <class T>
  [[nodiscard]] T* GetComponent() const;
  template <class T>
  [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  [[nodiscard]] T* GetComponentInParent() const;

  // Routines run on this component; they stop when its object is deactivated
  // or destroyed. Any component may start one on another.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle handle);
  void StopAllCoroutines();

  // Calls fn after a delay in scaled seconds. Several may be pending; they
  // outlive deactivation and end with the component.
  void Invoke(std::function<void()> fn, float delaySeconds);
  void CancelInvoke();
  [[nodiscard]] bool IsInvoking() const;

  // Lifecycle steps, called by the engine.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // A component that does not override one of these three steps is dropped
  // from that step's list the first time it is called, so scenery with no
  // behaviour costs the frame nothing. An override must not call these.
  virtual void FixedUpdate() { stepsUnused_ |= kFixedStep; }
  virtual void Update() { stepsUnused_ |= kUpdateStep; }
  virtual void LateUpdate() { stepsUnused_ |= kLateStep; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Physics events, delivered after the physics step that caused them.
  // `other` is the collider of the other object.
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(Collider& /*other*/) {}

 private:
  friend class GameObject;
  friend class Engine;

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableSent_ = false;        // OnEnable was called and OnDisable not yet
  bool markedForDestroy_ = false;  // destroyed on its own; lookups no longer see it
  bool doomed_ = false;            // it or its object is to be destroyed: no more steps
  static constexpr unsigned kFixedStep = 1;
  static constexpr unsigned kUpdateStep = 2;
  static constexpr unsigned kLateStep = 4;
  unsigned stepsUnused_ = 0;  // the steps found not overridden
};

}  // namespace engine

// Components and objects are used together; GameObject.h also defines the
// component lookups above.
#include "engine/GameObject.h"
