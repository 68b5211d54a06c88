#include "engine/PhysicsWorld.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <exception>
#include <typeinfo>

#include "engine/Body.h"
#include "engine/Engine.h"
#include "engine/Log.h"

// [SECTION] helpers
// [SECTION] the world and its members
// [SECTION] colliders into fixtures
// [SECTION] the step
// [SECTION] the ground index
// [SECTION] contacts and their events
// [SECTION] queries

namespace engine {
namespace {

// [SECTION] helpers

constexpr float kDefaultFriction = 0.6F;
// Shapes this small or these close together are dropped rather than handed
// to Box2D, which would weld their corners into nothing.
constexpr float kMinEdge = 4 * b2_linearSlop;
constexpr float kMinArea = 1e-4F;
constexpr float kPoseTolerance = 1e-5F;

// A transform's world pose on the ground plane; Box2D's angle is minus the heading.
b2Transform PoseOf(const Transform& t) {
  const Vector3 p = t.position();
  return b2Transform(b2Vec2(p.x, p.z), b2Rot(-t.rotation().yaw() * kDeg2Rad));
}

Vector2 ScaleOf(const Transform& t) {
  const Vector3 s = t.worldScale();
  return {s.x, s.z};
}

float PolygonArea(const b2Vec2* v, int n) {
  float area = 0;
  for (int i = 0; i < n; ++i) area += b2Cross(v[i], v[(i + 1) % n]);
  return area / 2;
}

bool Usable(const std::vector<b2Vec2>& v) {
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (b2Distance(v[i], v[(i + 1) % v.size()]) < kMinEdge) return false;
  }
  return true;
}

void Notify(Component& component, const char* step, const std::function<void()>& call) {
  // A handler's failure stays with its component.
  try {
    call();
  } catch (const std::exception& e) {
    Log::Error(std::string("[Physics] ") + step + " of " + component.name() + " failed: " + e.what(), &component);
  } catch (...) {
    Log::Error(std::string("[Physics] ") + step + " of " + component.name() + " failed", &component);
  }
}

}  // namespace

// [SECTION] the world and its members

PhysicsWorld::PhysicsWorld()
    : world_(std::make_unique<b2World>(b2Vec2(0, 0))), surfaces_(std::make_unique<b2DynamicTree>()) {
  world_->SetContactListener(this);
}

PhysicsWorld::~PhysicsWorld() {
  // Components that outlive the world forget their Box2D handles; the
  // world frees the bodies themselves.
  for (Collider* c : colliders_) {
    if (c == nullptr) continue;
    c->world_ = nullptr;
    c->body_ = c->ownBody_ = nullptr;
    c->fixtures_.clear();
    c->surfacePieces_.clear();
  }
  for (Body* r : bodies_) {
    r->world_ = nullptr;
    r->body_ = nullptr;
  }
  world_->SetContactListener(nullptr);
}

PhysicsWorld& PhysicsWorld::Of(Engine& engine) {
  // Asked by every wheel every step: the exact type settles it without a cast's search.
  if (PhysicsSystem* physics = engine.physics(); physics != nullptr && typeid(*physics) == typeid(PhysicsWorld))
    return static_cast<PhysicsWorld&>(*physics);
  if (auto* world = dynamic_cast<PhysicsWorld*>(engine.physics())) return *world;
  assert(engine.physics() == nullptr && "the engine runs another physics system");
  auto world = std::make_unique<PhysicsWorld>();
  PhysicsWorld& ref = *world;
  engine.SetPhysics(std::move(world));
  return ref;
}

void PhysicsWorld::Add(Body& rb) {
  if (rb.world_ != nullptr) return;
  rb.world_ = this;
  ++bodyChanges_;
  bodies_.push_back(&rb);
  const b2Transform pose = PoseOf(rb.transform());
  b2BodyDef def;
  def.type = rb.isKinematic_ ? b2_kinematicBody : b2_dynamicBody;
  def.position = pose.p;
  def.angle = pose.q.GetAngle();
  def.linearVelocity = b2Vec2(rb.pendingVelocity_.x, rb.pendingVelocity_.z);
  def.angularVelocity = -rb.pendingAngularVelocity_;
  def.linearDamping = rb.linearDamping_;
  def.angularDamping = rb.angularDamping_;
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&rb);
  rb.body_ = world_->CreateBody(&def);
  rb.writtenPosition_ = rb.transform().position();
  rb.writtenRotation_ = rb.transform().rotation();
  rb.ApplyMass();
  // Colliders already in the world on this object or below it now move with it.
  const std::vector<Collider*> colliders = colliders_;
  for (Collider* c : colliders) {
    if (c != nullptr && c->world_ == this && c->attachedBody() == &rb) Rebuild(*c);
  }
}

void PhysicsWorld::Remove(Body& rb) {
  if (rb.world_ != this) return;
  ++bodyChanges_;
  const b2Vec2 v = rb.body_->GetLinearVelocity();
  rb.pendingVelocity_ = {v.x, 0, v.y};
  rb.pendingAngularVelocity_ = -rb.body_->GetAngularVelocity();
  std::vector<Collider*> carried;
  for (Collider* c : colliders_) {
    if (c != nullptr && c->body_ == rb.body_) {
      ForgetPairs(*c, false);
      DestroyFixtures(*c);
      c->body_ = nullptr;
      c->dirty_ = true;
      carried.push_back(c);
    }
  }
  destroyingFixtures_ = true;
  world_->DestroyBody(rb.body_);
  destroyingFixtures_ = false;
  rb.body_ = nullptr;
  rb.world_ = nullptr;
  bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &rb), bodies_.end());
  // What it carried stays in the world, standing still or on another body.
  for (Collider* c : carried) Rebuild(*c);
}

void PhysicsWorld::Add(Collider& collider) {
  if (collider.world_ != nullptr) return;
  collider.world_ = this;
  collider.dirty_ = true;
  collider.slot_ = colliders_.size();
  colliders_.push_back(&collider);
  if (!collider.isStatic_) moving_.push_back(&collider);
  Rebuild(collider);
}

void PhysicsWorld::Remove(Collider& collider) {
  if (collider.world_ != this) return;
  ForgetPairs(collider, false);
  DestroyFixtures(collider);
  DestroySurface(collider);
  ReleaseOwnBody(collider);
  collider.body_ = nullptr;
  collider.world_ = nullptr;
  colliders_[collider.slot_] = nullptr;
  ++holes_;
  if (!collider.isStatic_) moving_.erase(std::remove(moving_.begin(), moving_.end(), &collider), moving_.end());
  if (holes_ > 64 && holes_ * 2 > colliders_.size()) {
    std::erase(colliders_, nullptr);
    holes_ = 0;
    for (std::size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->slot_ = i;
  }
}

void PhysicsWorld::Refresh(Collider& collider) {
  if (collider.world_ == this) Rebuild(collider);
}

void PhysicsWorld::StaticChanged(Collider& collider) {
  if (collider.world_ != this) return;
  if (collider.isStatic_) {
    moving_.erase(std::remove(moving_.begin(), moving_.end(), &collider), moving_.end());
  } else if (std::find(moving_.begin(), moving_.end(), &collider) == moving_.end()) {
    moving_.push_back(&collider);
  }
  collider.dirty_ = true;
  Rebuild(collider);
}

void PhysicsWorld::SceneEnded() {
  // Box2D's broad phase and contact lists keep the shape of everything that
  // was ever in them, and its solver visits bodies and contacts in that
  // order: a fresh world, so a race drives the same whatever ran before it.
  // What was kept across scenes leaves and joins the new world in its order.
  std::vector<Collider*> colliders;
  for (Collider* c : colliders_) {
    if (c != nullptr) colliders.push_back(c);
  }
  const std::vector<Body*> bodies = bodies_;
  for (auto it = colliders.rbegin(); it != colliders.rend(); ++it) Remove(**it);
  for (auto it = bodies.rbegin(); it != bodies.rend(); ++it) Remove(**it);
  if (sceneryBody_ != nullptr) world_->DestroyBody(sceneryBody_);
  sceneryBody_ = nullptr;
  world_->SetContactListener(nullptr);
  world_ = std::make_unique<b2World>(b2Vec2(0, 0));
  world_->SetContactListener(this);
  surfaces_ = std::make_unique<b2DynamicTree>();
  grid_.Clear();
  pieces_.clear();
  freePieces_.clear();
  carriedPieces_.clear();
  colliders_.clear();
  moving_.clear();
  holes_ = 0;
  pairs_.clear();
  rebuilt_.clear();
  events_.clear();
  for (Body* rb : bodies) Add(*rb);
  for (Collider* c : colliders) Add(*c);
}

void PhysicsWorld::SceneEnding() {
  if (sceneryBody_ == nullptr) return;
  // Box2D finds a fixture to destroy by walking its body's list, so taking
  // thousands of pieces off the shared scenery body one by one costs the
  // square of their number: the body goes at once instead. Scenery kept
  // across scenes is built again on a body of its own at the next step.
  std::vector<Collider*> onScenery;
  for (Collider* c : colliders_) {
    if (c != nullptr && c->body_ == sceneryBody_) onScenery.push_back(c);
  }
  for (Collider* c : onScenery) {
    ForgetPairs(*c, false);
    c->fixtures_.clear();
    c->body_ = nullptr;
    c->dirty_ = true;
  }
  destroyingFixtures_ = true;
  world_->DestroyBody(sceneryBody_);
  destroyingFixtures_ = false;
  sceneryBody_ = nullptr;
  for (Collider* c : onScenery) {
    if (c->transform().root().sceneObject().keptAcrossScenes()) Rebuild(*c);
  }
}

// [SECTION] colliders into fixtures

void PhysicsWorld::DestroyFixtures(Collider& collider) {
  if (collider.fixtures_.empty()) return;
  destroyingFixtures_ = true;
  for (b2Fixture* f : collider.fixtures_) collider.body_->DestroyFixture(f);
  destroyingFixtures_ = false;
  collider.fixtures_.clear();
  if (auto* rb = reinterpret_cast<Body*>(collider.body_->GetUserData().pointer)) rb->ApplyMass();
}

void PhysicsWorld::ReleaseOwnBody(Collider& collider) {
  if (collider.ownBody_ == nullptr) return;
  if (collider.body_ == collider.ownBody_) {
    DestroyFixtures(collider);
    collider.body_ = nullptr;
  }
  destroyingFixtures_ = true;
  world_->DestroyBody(collider.ownBody_);
  destroyingFixtures_ = false;
  collider.ownBody_ = nullptr;
}

bool PhysicsWorld::Unchanged(const Collider& c) {
  const Transform* t = &c.transform();
  for (const Collider::Link& link : c.chain_) {
    if (t != link.transform || !(t->localPosition == link.position) || !(t->localRotation == link.rotation) ||
        !(t->localScale == link.scale))
      return false;
    t = t->parent();
  }
  return t == c.chainEnd_;
}

void PhysicsWorld::Remember(Collider& c, const Transform* end) {
  c.chain_.clear();
  for (const Transform* t = &c.transform(); t != end && t != nullptr; t = t->parent()) {
    c.chain_.push_back(Collider::Link{t, t->localPosition, t->localRotation, t->localScale});
  }
  c.chainEnd_ = end;
}

void PhysicsWorld::Rebuild(Collider& c) {
  // Most colliders stand still: a cheap look at their transforms settles it.
  if (!c.dirty_ && c.bodiesSeen_ == bodyChanges_ && Unchanged(c)) return;
  Body* rb = c.attachedBody();
  const Transform& t = c.transform();
  c.bodiesSeen_ = bodyChanges_;
  Remember(c, rb != nullptr ? &rb->transform() : nullptr);
  const b2Transform pose = PoseOf(t);
  if (c.isSurface()) {
    b2Body* carrier = rb != nullptr ? rb->body() : nullptr;
    const b2Transform relative = carrier != nullptr ? b2MulT(carrier->GetTransform(), pose) : pose;
    const Vector2 scale = ScaleOf(t);
    const bool moved = MovedFromBuilt(c, relative);
    if (!c.dirty_ && c.body_ == carrier && c.fixtures_.empty() && !moved && scale == c.builtScale_) return;
    // It may have been solid or a trigger until now.
    if (!c.fixtures_.empty()) {
      ForgetPairs(c, false);
      DestroyFixtures(c);
    }
    ReleaseOwnBody(c);
    BuildSurface(c, carrier, relative, scale);
    c.body_ = carrier;
    MarkBuilt(c, relative, scale, rb);
    return;
  }
  // It may have been a surface until now.
  DestroySurface(c);
  b2Body* target = rb != nullptr ? rb->body() : nullptr;
  if (target == nullptr && c.isStatic_) {
    // Scenery shares one static body at the origin, so the solver does not
    // walk thousands of bodies that never move.
    if (sceneryBody_ == nullptr) {
      b2BodyDef def;
      def.type = b2_staticBody;
      sceneryBody_ = world_->CreateBody(&def);
    }
    target = sceneryBody_;
  }
  if (target == nullptr) {
    // Standing still: on a static body of its own, placed where its object is.
    if (c.ownBody_ == nullptr) {
      b2BodyDef def;
      def.type = b2_staticBody;
      def.position = pose.p;
      def.angle = pose.q.GetAngle();
      c.ownBody_ = world_->CreateBody(&def);
    } else {
      const b2Transform& at = c.ownBody_->GetTransform();
      if (b2Distance(at.p, pose.p) > kPoseTolerance || std::fabs(at.q.GetAngle() - pose.q.GetAngle()) > kPoseTolerance)
        c.ownBody_->SetTransform(pose.p, pose.q.GetAngle());
    }
    target = c.ownBody_;
  }
  const b2Transform relative = b2MulT(target->GetTransform(), pose);
  const Vector2 scale = ScaleOf(t);
  const bool moved = MovedFromBuilt(c, relative);
  if (!c.dirty_ && c.body_ == target && !moved && scale == c.builtScale_) return;

  if (!c.fixtures_.empty()) {
    ForgetPairs(c, true);
    DestroyFixtures(c);
  }
  if (c.ownBody_ != nullptr && target != c.ownBody_) ReleaseOwnBody(c);
  c.body_ = target;

  b2FixtureDef def;
  const PhysicalMaterial* material = c.material().get();
  def.friction = material != nullptr ? material->dynamicFriction : kDefaultFriction;
  def.restitution = material != nullptr ? material->bounciness : 0.0F;
  def.density = 1;
  def.isSensor = c.isTrigger();
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);

  for (const ColliderShape& shape : c.Shapes(scale)) {
    std::vector<b2Vec2> points;
    for (const Vector2 v : shape.points) points.push_back(b2Mul(relative, b2Vec2(v.x, v.y)));
    switch (shape.kind) {
      case ColliderShape::Kind::Polygon: {
        const int n = static_cast<int>(points.size());
        if (n < 3 || n > b2_maxPolygonVertices || std::fabs(PolygonArea(points.data(), n)) < kMinArea ||
            !Usable(points))
          continue;
        b2PolygonShape polygon;
        polygon.Set(points.data(), n);
        def.shape = &polygon;
        c.fixtures_.push_back(target->CreateFixture(&def));
        break;
      }
      case ColliderShape::Kind::Circle: {
        if (points.empty() || !(shape.radius > 0)) continue;
        b2CircleShape circle;
        circle.m_p = points.front();
        circle.m_radius = shape.radius;
        def.shape = &circle;
        c.fixtures_.push_back(target->CreateFixture(&def));
        break;
      }
      case ColliderShape::Kind::Chain: {
        // Barriers are two-sided, whichever way their points run: one edge
        // fixture per segment.
        if (shape.loop && points.size() > 2) points.push_back(points.front());
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
          if (b2Distance(points[i], points[i + 1]) < kMinEdge) continue;
          b2EdgeShape edge;
          edge.SetTwoSided(points[i], points[i + 1]);
          def.shape = &edge;
          c.fixtures_.push_back(target->CreateFixture(&def));
        }
        break;
      }
    }
  }
  MarkBuilt(c, relative, scale, rb);
}

void PhysicsWorld::MarkBuilt(Collider& c, const b2Transform& relative, Vector2 scale, Body* rb) {
  c.poseX_ = relative.p.x;
  c.poseZ_ = relative.p.y;
  c.poseAngle_ = relative.q.GetAngle();
  c.builtScale_ = scale;
  c.dirty_ = false;
  if (rb != nullptr) rb->ApplyMass();
}

bool PhysicsWorld::MovedFromBuilt(const Collider& c, const b2Transform& relative) {
  return std::fabs(relative.p.x - c.poseX_) > kPoseTolerance || std::fabs(relative.p.y - c.poseZ_) > kPoseTolerance ||
         std::fabs(relative.q.GetAngle() - c.poseAngle_) > kPoseTolerance;
}

// [SECTION] the step

void PhysicsWorld::Step(float seconds) {
  SyncBodies();
  SyncColliders();
  world_->Step(seconds, kVelocityIterations, kPositionIterations);
  WriteBack();
  MoveCarriedSurfaces();
  // Pairs taken apart by a rebuild that did not meet again have parted.
  for (auto& [key, pair] : rebuilt_) {
    if (pair.trigger) events_.push_back(Event{EventKind::TriggerExit, pair.a, pair.b});
  }
  rebuilt_.clear();
  Deliver();
}

// [SECTION] the ground index

const b2Shape& PhysicsWorld::SurfacePiece::shape() const {
  if (circle) return round;
  return polygon;
}

b2Transform PhysicsWorld::SurfacePiece::Frame() const {
  b2Transform frame;
  frame.SetIdentity();
  if (carrier != nullptr) frame = carrier->GetTransform();
  return frame;
}

bool PhysicsWorld::SurfacePiece::Holds(b2Vec2 worldPoint) const { return shape().TestPoint(Frame(), worldPoint); }

b2AABB PhysicsWorld::SurfacePiece::Box() const {
  b2AABB box;
  shape().ComputeAABB(&box, Frame(), 0);
  return box;
}

void PhysicsWorld::BuildSurface(Collider& c, b2Body* carrier, const b2Transform& relative, Vector2 scale) {
  DestroySurface(c);
  for (const ColliderShape& shape : c.Shapes(scale)) {
    std::vector<b2Vec2> points;
    for (const Vector2 v : shape.points) points.push_back(b2Mul(relative, b2Vec2(v.x, v.y)));
    auto made = std::make_unique<SurfacePiece>();
    SurfacePiece& piece = *made;
    piece.collider = &c;
    piece.carrier = carrier;
    piece.heightKept = c.isStatic() && carrier == nullptr;
    if (piece.heightKept) piece.height = c.surfaceHeight();
    switch (shape.kind) {
      case ColliderShape::Kind::Polygon: {
        const int n = static_cast<int>(points.size());
        if (n < 3 || n > b2_maxPolygonVertices || std::fabs(PolygonArea(points.data(), n)) < kMinArea ||
            !Usable(points))
          continue;
        piece.polygon.Set(points.data(), n);
        break;
      }
      case ColliderShape::Kind::Circle:
        if (points.empty() || !(shape.radius > 0)) continue;
        piece.circle = true;
        piece.round.m_p = points.front();
        piece.round.m_radius = shape.radius;
        break;
      case ColliderShape::Kind::Chain:
        // A line has no area to stand on.
        continue;
    }
    const b2AABB box = piece.Box();
    if (carrier == nullptr && SurfaceGrid::Fits(box)) {
      piece.gridBox = box;
      grid_.Insert(&piece, box);
    } else {
      piece.proxy = surfaces_->CreateProxy(box, &piece);
    }
    int id = 0;
    if (freePieces_.empty()) {
      id = static_cast<int>(pieces_.size());
      pieces_.push_back(std::move(made));
    } else {
      id = freePieces_.back();
      freePieces_.pop_back();
      pieces_[static_cast<std::size_t>(id)] = std::move(made);
    }
    c.surfacePieces_.push_back(id);
    if (carrier != nullptr) carriedPieces_.push_back(id);
  }
}

void PhysicsWorld::DestroySurface(Collider& c) {
  for (const int id : c.surfacePieces_) {
    std::unique_ptr<SurfacePiece>& piece = pieces_[static_cast<std::size_t>(id)];
    if (piece->carrier != nullptr) std::erase(carriedPieces_, id);
    if (piece->proxy >= 0)
      surfaces_->DestroyProxy(piece->proxy);
    else
      grid_.Remove(piece.get(), piece->gridBox);
    piece.reset();
    freePieces_.push_back(id);
  }
  c.surfacePieces_.clear();
}

void PhysicsWorld::MoveCarriedSurfaces() {
  for (const int id : carriedPieces_) {
    const SurfacePiece& piece = *pieces_[static_cast<std::size_t>(id)];
    surfaces_->MoveProxy(piece.proxy, piece.Box(), b2Vec2_zero);
  }
}

bool PhysicsWorld::SurfaceContains(const Collider& c, Vector2 worldXZ) const {
  const b2Vec2 p(worldXZ.x, worldXZ.y);
  return std::any_of(c.surfacePieces_.begin(), c.surfacePieces_.end(),
                     [&](int id) { return pieces_[static_cast<std::size_t>(id)]->Holds(p); });
}

void PhysicsWorld::SyncBodies() {
  for (Body* rb : bodies_) {
    const Transform& t = rb->transform();
    const Vector3 position = t.position();
    const Quaternion rotation = t.rotation();
    if (position == rb->writtenPosition_ && rotation == rb->writtenRotation_) continue;
    // Moved by game code since the last step: the body jumps there.
    const b2Transform pose = PoseOf(t);
    rb->body_->SetTransform(pose.p, pose.q.GetAngle());
    rb->body_->SetAwake(true);
    rb->writtenPosition_ = position;
    rb->writtenRotation_ = rotation;
  }
  MoveCarriedSurfaces();
}

void PhysicsWorld::SyncColliders() {
  // Rebuilding may add or drop colliders (a body adopting them): walk by index
  // over those there now.
  // Scenery, once built, is left alone until it says it moved (MarkMoved
  // rebuilds it at once) or a body it hangs under comes or goes (Add and
  // Remove of the body rebuild it): only the rest is looked at.
  const std::size_t count = moving_.size();
  for (std::size_t i = 0; i < count && i < moving_.size(); ++i) Rebuild(*moving_[i]);
}

void PhysicsWorld::WriteBack() {
  for (Body* rb : bodies_) {
    if (rb->isKinematic_) continue;
    Transform& t = rb->transform();
    const b2Vec2 p = rb->body_->GetPosition();
    const float heading = -rb->body_->GetAngle() * kRad2Deg;
    const Vector3 old = t.position();
    const Quaternion oldRotation = t.rotation();
    const auto level = [](float degrees) { return std::fabs(std::remainder(degrees, 360.0F)) < 1e-3F; };
    // A turn about the up axis alone is level without working out its angles.
    const bool upright = oldRotation.x == 0 && oldRotation.z == 0;
    const Vector3 euler = upright ? Vector3{} : oldRotation.eulerAngles();
    t.setPosition({p.x, old.y, p.y});
    if (upright || (level(euler.x) && level(euler.z))) {
      t.setRotation(Quaternion::Euler(0, heading, 0));
    } else {
      // Tilted by game code: turn about the up axis, keeping the tilt.
      t.setRotation(Quaternion::FromAxisAngle(heading - oldRotation.yaw(), Vector3::up()) * oldRotation);
    }
    rb->writtenPosition_ = t.position();
    rb->writtenRotation_ = t.rotation();
  }
}

// [SECTION] contacts and their events

PhysicsWorld::PairKey PhysicsWorld::KeyOf(const Collider& a, const Collider& b) {
  const int x = a.objectId();
  const int y = b.objectId();
  return x < y ? PairKey{x, y} : PairKey{y, x};
}

void PhysicsWorld::BeginContact(b2Contact* contact) {
  auto* a = reinterpret_cast<Collider*>(contact->GetFixtureA()->GetUserData().pointer);
  auto* b = reinterpret_cast<Collider*>(contact->GetFixtureB()->GetUserData().pointer);
  if (a == nullptr || b == nullptr || a == b || a->isSurface() || b->isSurface()) return;
  // The older collider first, so events come out in the same order every run.
  if (a->objectId() > b->objectId()) std::swap(a, b);
  const PairKey key = KeyOf(*a, *b);
  if (auto it = pairs_.find(key); it != pairs_.end()) {
    ++it->second.touching;
    return;
  }
  const bool trigger = a->isTrigger() || b->isTrigger();
  if (auto again = rebuilt_.find(key); again != rebuilt_.end()) {
    pairs_[key] = Pair{again->second.a, again->second.b, 1, trigger};
    rebuilt_.erase(again);
    return;
  }
  pairs_[key] = Pair{a, b, 1, trigger};
  events_.push_back(Event{trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter, a, b});
}

void PhysicsWorld::EndContact(b2Contact* contact) {
  // Fixtures taken away by the world itself end no contact: a disabled
  // collider simply stops counting.
  if (destroyingFixtures_) return;
  auto* a = reinterpret_cast<Collider*>(contact->GetFixtureA()->GetUserData().pointer);
  auto* b = reinterpret_cast<Collider*>(contact->GetFixtureB()->GetUserData().pointer);
  if (a == nullptr || b == nullptr) return;
  const auto it = pairs_.find(KeyOf(*a, *b));
  if (it == pairs_.end() || --it->second.touching > 0) return;
  if (it->second.trigger) events_.push_back(Event{EventKind::TriggerExit, it->second.a, it->second.b});
  pairs_.erase(it);
}

void PhysicsWorld::ForgetPairs(const Collider& collider, bool keepForRebuild) {
  const int id = collider.objectId();
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    if (it->first.first == id || it->first.second == id) {
      if (keepForRebuild) rebuilt_[it->first] = it->second;
      it = pairs_.erase(it);
    } else {
      ++it;
    }
  }
}

void PhysicsWorld::Deliver() {
  std::vector<Event> events;
  events.swap(events_);
  for (const Event& e : events) {
    Collider* a = e.a.get();
    Collider* b = e.b.get();
    if (a == nullptr || b == nullptr) continue;
    for (auto [self, other] : {std::pair{a, b}, std::pair{b, a}}) {
      // Both the collider's own object and the object of the body carrying it hear of it.
      std::vector<SceneObject*> targets{&self->sceneObject()};
      if (Body* rb = self->attachedBody(); rb != nullptr && &rb->sceneObject() != targets.front())
        targets.push_back(&rb->sceneObject());
      for (SceneObject* target : targets) {
        if (!target->isActiveInTree() || target->markedForDestroy()) continue;
        for (Component* component : target->FindAll<Component>()) {
          if (!component->isLive()) continue;
          Ref<Collider> otherRef(other);
          switch (e.kind) {
            case EventKind::TriggerEnter:
              Notify(*component, "TriggerEntered", [&] {
                if (Collider* o = otherRef.get()) component->TriggerEntered(*o);
              });
              break;
            case EventKind::TriggerExit:
              Notify(*component, "TriggerLeft", [&] {
                if (Collider* o = otherRef.get()) component->TriggerLeft(*o);
              });
              break;
            case EventKind::CollisionEnter:
              Notify(*component, "Bumped", [&] {
                if (Collider* o = otherRef.get()) component->Bumped(*o);
              });
              break;
          }
        }
      }
    }
  }
}

// [SECTION] queries

namespace {

class PointQuery final : public b2QueryCallback {
 public:
  explicit PointQuery(b2Vec2 point) : point_(point) {}
  bool ReportFixture(b2Fixture* fixture) override {
    if (fixture->TestPoint(point_)) {
      auto* c = reinterpret_cast<Collider*>(fixture->GetUserData().pointer);
      if (c != nullptr && std::find(hits.begin(), hits.end(), c) == hits.end()) hits.push_back(c);
    }
    return true;
  }
  std::vector<Collider*> hits;

 private:
  b2Vec2 point_;
};

}  // namespace

// The top-most surface under a point, within a height band: fed the grid's
// candidates, then the tree's.
class PhysicsWorld::GroundQuery {
 public:
  GroundQuery(const b2DynamicTree& tree, b2Vec2 p, float height, float maxDrop)
      : point(p), tree_(tree), height_(height), maxDrop_(maxDrop) {}
  bool QueryCallback(int32 proxy) {
    Consider(*static_cast<const SurfacePiece*>(tree_.GetUserData(proxy)));
    return true;
  }
  void Consider(const SurfacePiece& piece) {
    Collider* c = piece.collider;
    // The point test first: the height may walk the collider's transforms.
    if (!piece.Holds(point)) return;
    const float top = piece.heightKept ? piece.height : c->surfaceHeight();
    if (top > height_ || height_ - top > maxDrop_) return;
    // The highest surface wins; of two at one height, the later made.
    if (best == nullptr || top > bestTop || (top == bestTop && c->objectId() > best->objectId())) {
      best = c;
      bestTop = top;
    }
  }
  b2Vec2 point;
  Collider* best = nullptr;
  float bestTop = 0;

 private:
  const b2DynamicTree& tree_;
  float height_;
  float maxDrop_;
};

// Every surface piece holding a point, each collider once.
class PhysicsWorld::SurfacePointQuery {
 public:
  SurfacePointQuery(const b2DynamicTree& tree, b2Vec2 p, std::vector<Collider*>& hits)
      : tree_(tree), point_(p), hits_(hits) {}
  bool QueryCallback(int32 proxy) {
    Consider(*static_cast<const SurfacePiece*>(tree_.GetUserData(proxy)));
    return true;
  }
  void Consider(const SurfacePiece& piece) {
    if (piece.Holds(point_) && std::find(hits_.begin(), hits_.end(), piece.collider) == hits_.end())
      hits_.push_back(piece.collider);
  }

 private:
  const b2DynamicTree& tree_;
  b2Vec2 point_;
  std::vector<Collider*>& hits_;
};

template <class Query>
void PhysicsWorld::VisitGrid(b2Vec2 p, Query& query) const {
  for (const SurfaceGrid::Entry& entry : grid_.At(p)) {
    const b2AABB& box = entry.box;
    if (p.x < box.lowerBound.x || p.x > box.upperBound.x || p.y < box.lowerBound.y || p.y > box.upperBound.y) continue;
    query.Consider(*static_cast<const SurfacePiece*>(entry.piece));
  }
}

namespace {

b2AABB TinyBoxAround(b2Vec2 p) {
  b2AABB box;
  box.lowerBound = p - b2Vec2(1e-3F, 1e-3F);
  box.upperBound = p + b2Vec2(1e-3F, 1e-3F);
  return box;
}

}  // namespace

std::vector<Collider*> PhysicsWorld::OverlapPoint(Vector2 worldXZ) const {
  const b2Vec2 p(worldXZ.x, worldXZ.y);
  PointQuery query(p);
  world_->QueryAABB(&query, TinyBoxAround(p));
  SurfacePointQuery surfaces(*surfaces_, p, query.hits);
  VisitGrid(p, surfaces);
  surfaces_->Query(&surfaces, TinyBoxAround(p));
  // The broad phase reports in its own order; creation order is the one to keep.
  std::sort(query.hits.begin(), query.hits.end(),
            [](const Collider* x, const Collider* y) { return x->objectId() < y->objectId(); });
  return query.hits;
}

GroundHit PhysicsWorld::QueryGround(Vector3 from, float maxDrop) const {
  // Straight from the ground index: only the pieces whose boxes hold the
  // point are looked at, and nothing is gathered or sorted on the way.
  GroundQuery query(*surfaces_, b2Vec2(from.x, from.z), from.y, maxDrop);
  VisitGrid(query.point, query);
  surfaces_->Query(&query, TinyBoxAround(query.point));
  GroundHit hit;
  if (query.best != nullptr) {
    hit.grounded = true;
    hit.collider = query.best;
    hit.material = query.best->material();
    hit.tag = query.best->sceneObject().tag();
    hit.point = {from.x, query.bestTop, from.z};
  }
  return hit;
}

}  // namespace engine
