/*
 * Holds a collider's settings and keeps its place in the physics world: enabling adds it,
 * disabling or destroying it removes it, and the setters here mark it dirty so that one already in
 * a world is refreshed at once.
 */
#include "engine/Collider.h"

#include <box2d/b2_fixture.h>

#include <utility>

#include "engine/GameObject.h"
#include "engine/PhysicsWorld.h"
#include "engine/Rigidbody.h"

namespace engine {

Collider::~Collider() {
  if (world_ != nullptr) world_->Remove(*this);
}

void Collider::MarkDirty() {
  dirty_ = true;
  if (world_ != nullptr) world_->Refresh(*this);
}

void Collider::setIsTrigger(bool trigger) {
  isTrigger_ = trigger;
  MarkDirty();
}

void Collider::setIsSurface(bool surface) {
  isSurface_ = surface;
  MarkDirty();
}

void Collider::setSharedMaterial(std::shared_ptr<PhysicMaterial> material) {
  material_ = std::move(material);
  MarkDirty();
}

void Collider::setCenter(Vector3 center) {
  center_ = center;
  MarkDirty();
}

Rigidbody* Collider::attachedRigidbody() const {
  for (const Transform* t = &transform(); t != nullptr; t = t->parent()) {
    Rigidbody* body = t->gameObject().GetComponent<Rigidbody>();
    // A disabled Rigidbody, or one without a body, is passed over and the climb goes on to the
    // parents.
    if (body != nullptr && body->isActiveAndEnabled() && body->body() != nullptr) return body;
  }
  return nullptr;
}

float Collider::surfaceHeight() const {
  // With object height 1, centre 0.5, top offset 1 and scale 2 this is 1 + 1.5 * 2 = 4.
  return transform().position().y + (center_.y + TopOffset()) * transform().lossyScale().y;
}

bool Collider::ContainsPoint(Vector2 worldXZ) const {
  const b2Vec2 p(worldXZ.x, worldXZ.y);
  for (const b2Fixture* f : fixtures_) {
    if (f->TestPoint(p)) return true;
  }
  return false;
}

void Collider::OnEnable() { PhysicsWorld::Of(gameObject().engine()).Add(*this); }

void Collider::OnDisable() {
  if (world_ != nullptr) world_->Remove(*this);
}

}  // namespace engine
