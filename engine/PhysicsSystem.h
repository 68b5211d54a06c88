#pragma once
// The frame loop's view of the physics: one fixed step at a time. The step
// collects contact and trigger events and delivers them before it returns.

namespace engine {

class PhysicsSystem {
 public:
  virtual ~PhysicsSystem() = default;
  virtual void Step(float seconds) = 0;
  // The scene is about to be unloaded: what it built goes all at once.
  virtual void SceneEnding() {}
  // The old scene is gone: the next one starts from the same state whatever
  // ran before it.
  virtual void SceneEnded() {}
};

}  // namespace engine
