/*
 * Keeps the physics world in step with a collider's settings. Shown adds the collider to its
 * engine's world, and Hidden and the destructor take it out again. In between, a setter that
 * alters shape or role stores its value and has the world refresh at once; without a world the
 * collider only stays dirty.
 */
#include "engine/Collider.h"

#include <box2d/b2_fixture.h>

#include <utility>

#include "engine/Body.h"
#include "engine/PhysicsWorld.h"
#include "engine/SceneObject.h"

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

void Collider::setMaterial(std::shared_ptr<PhysicalMaterial> material) {
  material_ = std::move(material);
  MarkDirty();
}

void Collider::setIsStatic(bool isStatic) {
  if (isStatic == isStatic_) return;
  isStatic_ = isStatic;
  // Turned static it is looked at no more; turned moving, every step again.
  if (world_ != nullptr) world_->StaticChanged(*this);
}

void Collider::setCenter(Vector3 center) {
  center_ = center;
  MarkDirty();
}

Body* Collider::attachedBody() const {
  for (const Transform* t = &transform(); t != nullptr; t = t->parent()) {
    Body* body = t->sceneObject().Find<Body>();
    // A Body that is not live or has no Box2D body is passed over, and the search goes on upward.
    if (body != nullptr && body->isLive() && body->body() != nullptr) return body;
  }
  return nullptr;
}

float Collider::surfaceHeight() const {
  // With y 1, center.y 0.5, TopOffset 0.25 and scale 2 this gives 1 + 0.75 * 2 = 2.5.
  return transform().position().y + (center_.y + TopOffset()) * transform().worldScale().y;
}

bool Collider::ContainsPoint(Vector2 worldXZ) const {
  if (world_ != nullptr && !surfacePieces_.empty()) return world_->SurfaceContains(*this, worldXZ);
  const b2Vec2 p(worldXZ.x, worldXZ.y);
  for (const b2Fixture* f : fixtures_) {
    if (f->TestPoint(p)) return true;
  }
  return false;
}

void Collider::Shown() { PhysicsWorld::Of(sceneObject().engine()).Add(*this); }

void Collider::Hidden() {
  if (world_ != nullptr) world_->Remove(*this);
}

}  // namespace engine
