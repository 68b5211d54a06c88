/*
 * World values are not stored: each read climbs the parents, and each setter converts its world
 * value back to a local one. Moving a parent therefore moves everything below it with no update
 * step. The parent pointer and the parent's child list are two halves of one link, and SetParent
 * and DetachFromParent change them together.
 */
#include "engine/Transform.h"

#include <algorithm>
#include <cassert>

#include "engine/SceneObject.h"

namespace engine {

Vector3 Transform::position() const {
  return parent_ != nullptr ? parent_->ToWorldPoint(localPosition) : localPosition;
}

void Transform::setPosition(Vector3 world) {
  localPosition = parent_ != nullptr ? parent_->ToLocalPoint(world) : world;
}

Quaternion Transform::rotation() const {
  return parent_ != nullptr ? parent_->rotation() * localRotation : localRotation;
}

void Transform::setRotation(Quaternion world) {
  // World is parent times local, so the parent's inverse goes on the left; quaternion products do
  // not commute.
  localRotation = parent_ != nullptr ? parent_->rotation().inverse() * world : world;
}

Vector3 Transform::worldScale() const {
  return parent_ != nullptr ? Vector3::Scale(parent_->worldScale(), localScale) : localScale;
}

Vector3 Transform::ToWorldPoint(Vector3 local) const {
  // Scale, then rotate, then translate; ToLocalPoint undoes these in reverse, starting from the
  // topmost parent.
  const Vector3 inParent = localRotation * Vector3::Scale(local, localScale) + localPosition;
  return parent_ != nullptr ? parent_->ToWorldPoint(inParent) : inParent;
}

Vector3 Transform::ToLocalPoint(Vector3 world) const {
  const Vector3 inParent = parent_ != nullptr ? parent_->ToLocalPoint(world) : world;
  const Vector3 unrotated = localRotation.inverse() * (inParent - localPosition);
  // A zero scale flattens its axis and has no inverse, so that coordinate becomes 0 instead of
  // infinity or NaN.
  auto safeDiv = [](float v, float s) { return s != 0.0F ? v / s : 0.0F; };
  return {safeDiv(unrotated.x, localScale.x), safeDiv(unrotated.y, localScale.y), safeDiv(unrotated.z, localScale.z)};
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // A cycle would make every walk up the parents endless. IsBelow counts the transform itself, so
  // this catches self-parenting too.
  assert((parent == nullptr || !parent->IsBelow(*this)) && "a transform cannot be parented to its own descendant");
  // Pose and activity depend on the old parent, so they are read before the link changes.
  const Vector3 worldPos = position();
  const Quaternion worldRot = rotation();
  const bool wasActive = owner_.isActiveInTree();
  DetachFromParent();
  parent_ = parent;
  if (parent_ != nullptr) parent_->children_.push_back(this);
  // The setters run after relinking because they convert through the new parent. Scale is not
  // compensated: an object of local scale 1 moved from the root under a parent of scale 2 doubles
  // in size.
  if (worldPositionStays) {
    setPosition(worldPos);
    setRotation(worldRot);
  }
  owner_.TreeActivityMayHaveChanged(wasActive);
}

void Transform::DetachFromParent() {
  if (parent_ == nullptr) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

Transform& Transform::child(int index) const {
  assert(index >= 0 && index < childCount() && "child index out of range");
  return *children_[static_cast<std::size_t>(index)];
}

int Transform::indexInParent() const {
  if (parent_ == nullptr) return 0;
  const auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetIndexInParent(int index) {
  if (parent_ == nullptr) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // The index counts places after this child is taken out: in A, B, C, moving A to 1 gives B, A,
  // C. Values past the end put it last.
  const auto at = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(s.size())));
  s.insert(s.begin() + static_cast<std::ptrdiff_t>(at), this);
}

Transform* Transform::FindChild(std::string_view path) const {
  const std::size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (Transform* child : children_) {
    if (child->sceneObject().name() != head) continue;
    if (slash == std::string_view::npos) return child;
    // Siblings may share a name, so a dead end further down moves on to the next match instead of
    // failing.
    if (Transform* found = child->FindChild(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_ != nullptr) t = t->parent_;
  return *t;
}

bool Transform::IsBelow(const Transform& ancestor) const {
  for (const Transform* t = this; t != nullptr; t = t->parent_) {
    if (t == &ancestor) return true;
  }
  return false;
}

}  // namespace engine
