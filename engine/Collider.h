#pragma once
// A physical footprint on the ground plane, attached to a SceneObject. It
// moves with the nearest enabled Body on its object or a parent; with
// none it stands still where its object is.
//
// Three roles:
//   solid (the default)  bodies bump into it and Bumped is sent;
//   trigger              bodies pass through, TriggerEntered/Exit are sent,
//                        one event for each pair of colliders that meet;
//   surface              ground to drive on: it blocks nothing and raises no
//                        events, and PhysicsWorld::QueryGround finds it. It
//                        is kept out of Box2D, in the ground's own index.
//
// Shapes are drawn in the object's local x–z plane and follow its scale;
// heights live in the transform: a surface's top is the object's world y
// plus `center.y` plus the shape's own top (half a box's height).

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/PhysicalMaterial.h"
#include "engine/Transform.h"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld;
class Body;

// One convex piece, a circle or an open or closed chain, in the collider
// object's local (x, z), already scaled.
struct ColliderShape {
  enum class Kind { Polygon, Circle, Chain };
  Kind kind = Kind::Polygon;
  std::vector<Vector2> points;  // polygon corners or chain points; circle: the centre
  float radius = 0;             // circle
  bool loop = false;            // chain
};

class Collider : public Component {
 public:
  ~Collider() override;

  [[nodiscard]] bool isTrigger() const { return isTrigger_; }
  void setIsTrigger(bool trigger);
  [[nodiscard]] bool isSurface() const { return isSurface_; }
  void setIsSurface(bool surface);
  [[nodiscard]] const std::shared_ptr<PhysicalMaterial>& material() const { return material_; }
  void setMaterial(std::shared_ptr<PhysicalMaterial> material);
  // Offset of the shape in the object's local frame (x, z); y raises a surface's top.
  [[nodiscard]] Vector3 center() const { return center_; }
  void setCenter(Vector3 center);

  // Scenery that never moves (track pieces, walls, the line): the physics
  // stops looking at its transform once it is built. Code that moves such a
  // collider after all calls MarkMoved().
  [[nodiscard]] bool isStatic() const { return isStatic_; }
  void setIsStatic(bool isStatic);
  void MarkMoved() { MarkDirty(); }

  // The enabled Body on this object or its nearest parent that has one, if any.
  [[nodiscard]] Body* attachedBody() const;
  // World height of the top of this collider.
  [[nodiscard]] float surfaceHeight() const;
  // Whether the world point (x, z) lies inside this collider as it is in the
  // physics world now (chains have no inside).
  [[nodiscard]] bool ContainsPoint(Vector2 worldXZ) const;

  // The shapes in the object's local frame, scaled by `scale` (x, z).
  [[nodiscard]] virtual std::vector<ColliderShape> Shapes(Vector2 scale) const = 0;

  void Shown() override;
  void Hidden() override;

 protected:
  // Height of the shape's top above `center.y`.
  [[nodiscard]] virtual float TopOffset() const { return 0; }
  // The shape changed: it is rebuilt at once when in a world.
  void MarkDirty();

 private:
  friend class PhysicsWorld;

  bool isTrigger_ = false;
  bool isSurface_ = false;
  bool isStatic_ = false;
  std::shared_ptr<PhysicalMaterial> material_;
  Vector3 center_;

  // Kept by the physics world.
  PhysicsWorld* world_ = nullptr;
  b2Body* body_ = nullptr;     // the body the fixtures hang on
  b2Body* ownBody_ = nullptr;  // a static body of its own, when no Body carries it
  std::vector<b2Fixture*> fixtures_;
  std::vector<int> surfacePieces_;  // a surface's entries in the world's ground index
  std::size_t slot_ = 0;            // its place in the world's list of colliders
  bool dirty_ = true;
  float poseX_ = 0, poseZ_ = 0, poseAngle_ = 0;  // pose relative to body_ when built
  Vector2 builtScale_;
  // The local values of this object and its parents, up to the carrying
  // body's object (or the root), when last brought up to date: while they and
  // the world's bodies stay the same, nothing needs doing.
  struct Link {
    const Transform* transform;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
  };
  std::vector<Link> chain_;
  const Transform* chainEnd_ = nullptr;
  std::uint64_t bodiesSeen_ = 0;
};

}  // namespace engine
