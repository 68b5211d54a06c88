#pragma once
// A chain of edges through `points` in the object's local (x, z), closed into
// a loop when `loop` is set: barriers and walls, solid from both sides. A
// chain has no inside, so it is never ground.

#include "engine/Collider.h"

namespace engine {

class EdgeCollider : public Collider {
 public:
  [[nodiscard]] const std::vector<Vector2>& points() const { return points_; }
  void setPoints(std::vector<Vector2> points);
  [[nodiscard]] bool loop() const { return loop_; }
  void setLoop(bool loop);
  [[nodiscard]] std::vector<ColliderShape> Shapes(Vector2 scale) const override;

 private:
  std::vector<Vector2> points_;
  bool loop_ = false;
};

}  // namespace engine
