#pragma once
// The physics of one engine: a Box2D world in the ground plane (Box2D's two
// axes are world x and world z) holding every enabled Body and solid or
// trigger Collider. Surfaces meet nothing, so they stay out of Box2D's broad
// phase, where thousands of overlapping road pieces would burden every
// moving body: they live in an index of their own that only the ground
// queries walk.
//
// One step: colliders and bodies moved or changed by game code are brought
// into the world; Box2D steps; body poses go back to the transforms; then the
// contact and trigger events the step produced are delivered, in the order
// they happened, to the components of both objects (and of the objects that
// carry their Rigidbodies). Events are collected during the step and sent
// after it, so a handler may create or destroy freely.

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_dynamic_tree.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Collider.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/PhysicalMaterial.h"
#include "engine/PhysicsSystem.h"
#include "engine/SurfaceGrid.h"

namespace engine {

class Engine;
class Body;

// What lies under a point: the top-most surface collider there.
struct GroundHit {
  bool grounded = false;
  Collider* collider = nullptr;
  std::shared_ptr<PhysicalMaterial> material;  // the collider's shared material, compared by identity
  std::string tag;                             // the collider's object's tag
  Vector3 point;                               // (x, surface height, z)
};

class PhysicsWorld final : public PhysicsSystem, private b2ContactListener {
 public:
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;

  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The engine's physics world, installed on first use.
  [[nodiscard]] static PhysicsWorld& Of(Engine& engine);

  void Step(float seconds) override;
  void SceneEnding() override;
  void SceneEnded() override;

  // The top-most surface whose area holds (from.x, from.z) and whose top is
  // at most `from.y` and at least `from.y - maxDrop`.
  [[nodiscard]] GroundHit QueryGround(Vector3 from, float maxDrop = std::numeric_limits<float>::infinity()) const;
  // Every enabled collider whose area holds the world point (x, z).
  [[nodiscard]] std::vector<Collider*> OverlapPoint(Vector2 worldXZ) const;

  [[nodiscard]] b2World& world() { return *world_; }

  // Components call these from their enable and disable steps.
  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Add(Body& body);
  void Remove(Body& body);
  // Brings one collider's fixtures up to date now (shape, role, body, pose).
  void Refresh(Collider& collider);
  // A collider in the world turned static or moving.
  void StaticChanged(Collider& collider);
  // Whether a surface collider's area holds the world point (x, z).
  [[nodiscard]] bool SurfaceContains(const Collider& collider, Vector2 worldXZ) const;

 private:
  enum class EventKind { TriggerEnter, TriggerExit, CollisionEnter };
  struct Event {
    EventKind kind;
    Ref<Collider> a;
    Ref<Collider> b;
  };
  struct Pair {
    Ref<Collider> a;
    Ref<Collider> b;
    int touching = 0;  // fixture pairs of the two colliders that touch
    bool trigger = false;
  };
  using PairKey = std::pair<int, int>;  // instance ids, lower first

  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;

  void SyncBodies();
  void SyncColliders();
  void WriteBack();
  void Deliver();
  void Rebuild(Collider& collider);
  // One convex piece of a surface in the ground index, in the frame of the
  // body carrying it (the world's when none does).
  struct SurfacePiece {
    Collider* collider = nullptr;
    const b2Body* carrier = nullptr;
    int proxy = -1;  // its entry in the tree, or −1 when the grid holds it
    b2AABB gridBox;  // the box the grid holds it under
    // A static collider's top, as it was built: such a collider says when it
    // moves, and is built again then. Others are asked each time.
    bool heightKept = false;
    float height = 0;
    bool circle = false;
    b2PolygonShape polygon;
    b2CircleShape round;
    [[nodiscard]] const b2Shape& shape() const;
    [[nodiscard]] b2Transform Frame() const;
    [[nodiscard]] bool Holds(b2Vec2 worldPoint) const;
    [[nodiscard]] b2AABB Box() const;
  };
  using Pieces = std::vector<std::unique_ptr<SurfacePiece>>;
  class GroundQuery;
  class SurfacePointQuery;
  // Hands the query each grid piece whose box holds the point.
  template <class Query>
  void VisitGrid(b2Vec2 p, Query& query) const;
  void BuildSurface(Collider& collider, b2Body* carrier, const b2Transform& relative, Vector2 scale);
  void DestroySurface(Collider& collider);
  void MoveCarriedSurfaces();
  // Notes the pose and scale a collider was just built at.
  static void MarkBuilt(Collider& c, const b2Transform& relative, Vector2 scale, Body* rb);
  [[nodiscard]] static bool MovedFromBuilt(const Collider& c, const b2Transform& relative);
  void DestroyFixtures(Collider& collider);
  void ForgetPairs(const Collider& collider, bool keepForRebuild);
  void ReleaseOwnBody(Collider& collider);
  [[nodiscard]] static bool Unchanged(const Collider& collider);
  static void Remember(Collider& collider, const Transform* end);
  [[nodiscard]] static PairKey KeyOf(const Collider& a, const Collider& b);

  std::unique_ptr<b2World> world_;
  b2Body* sceneryBody_ = nullptr;  // shared by every static collider
  // Every collider in the world, in the order they joined; one that leaves
  // leaves a hole until the list is compacted, so leaving costs no walk.
  std::vector<Collider*> colliders_;
  std::size_t holes_ = 0;
  // The colliders that are not static: the only ones each step looks at.
  std::vector<Collider*> moving_;
  // The ground index: pieces that stand still in a uniform grid, those on
  // moving bodies and the very large ones in a tree. pieces_ by piece id,
  // with the ids given back for reuse.
  SurfaceGrid grid_;
  std::unique_ptr<b2DynamicTree> surfaces_;
  Pieces pieces_;
  std::vector<int> freePieces_;
  std::vector<int> carriedPieces_;  // pieces on moving bodies, whose boxes follow them
  std::vector<Body*> bodies_;
  std::map<PairKey, Pair> pairs_;
  // Pairs that were touching when one of them was rebuilt: meeting again
  // raises no new entry, not meeting again raises the exit.
  std::map<PairKey, Pair> rebuilt_;
  std::vector<Event> events_;
  bool destroyingFixtures_ = false;
  // Counts every body added or removed: a collider's carrier may have changed.
  std::uint64_t bodyChanges_ = 1;
};

}  // namespace engine
