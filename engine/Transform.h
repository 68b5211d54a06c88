#pragma once
// Position, rotation and scale of a SceneObject, relative to its parent, and
// the hierarchy itself: the parent and the children in order.

#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

class SceneObject;

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  [[nodiscard]] SceneObject& sceneObject() const { return owner_; }

  // Local values, relative to the parent.
  Vector3 localPosition;
  Quaternion localRotation;
  Vector3 localScale = Vector3::one();

  [[nodiscard]] Vector3 localEulerAngles() const { return localRotation.eulerAngles(); }
  void setLocalEulerAngles(Vector3 e) { localRotation = Quaternion::Euler(e); }

  // World values.
  [[nodiscard]] Vector3 position() const;
  void setPosition(Vector3 world);
  [[nodiscard]] Quaternion rotation() const;
  void setRotation(Quaternion world);
  [[nodiscard]] Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void setEulerAngles(Vector3 e) { setRotation(Quaternion::Euler(e)); }
  [[nodiscard]] Vector3 worldScale() const;
  [[nodiscard]] Vector3 forward() const { return rotation() * Vector3::forward(); }
  [[nodiscard]] Vector3 right() const { return rotation() * Vector3::right(); }
  [[nodiscard]] Vector3 up() const { return rotation() * Vector3::up(); }
  [[nodiscard]] Vector3 ToWorldPoint(Vector3 local) const;
  [[nodiscard]] Vector3 ToLocalPoint(Vector3 world) const;
  [[nodiscard]] Vector3 ToWorldDirection(Vector3 local) const { return rotation() * local; }
  [[nodiscard]] Vector3 ToLocalDirection(Vector3 world) const { return rotation().inverse() * world; }
  void MoveBy(Vector3 world) { setPosition(position() + world); }
  void Rotate(Vector3 eulerDegrees) { localRotation = localRotation * Quaternion::Euler(eulerDegrees); }
  void SetPose(Vector3 p, Quaternion r) {
    setPosition(p);
    setRotation(r);
  }

  // Hierarchy.
  [[nodiscard]] Transform* parent() const { return parent_; }
  // Moves this object under a new parent (or to the root with nullptr). With
  // worldPositionStays the world pose is kept, otherwise the local one.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  [[nodiscard]] int childCount() const { return static_cast<int>(children_.size()); }
  [[nodiscard]] Transform& child(int index) const;
  [[nodiscard]] const std::vector<Transform*>& children() const { return children_; }
  [[nodiscard]] int indexInParent() const;
  void SetIndexInParent(int index);
  // A direct child by name, or a '/'-separated path of names below this one.
  [[nodiscard]] Transform* FindChild(std::string_view path) const;
  [[nodiscard]] Transform& root();
  [[nodiscard]] bool IsBelow(const Transform& ancestor) const;

 private:
  friend class SceneObject;
  friend class Engine;
  void DetachFromParent();

  SceneObject& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace engine
