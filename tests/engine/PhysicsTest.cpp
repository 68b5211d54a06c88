// The physics bridge: bodies moving in the ground plane, solid and trigger
// colliders and their events, surfaces and the ground query.

#include <box2d/b2_body.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/BoxCollider.h"
#include "engine/CircleCollider.h"
#include "engine/EdgeCollider.h"
#include "engine/PhysicsWorld.h"
#include "engine/PolygonCollider.h"
#include "engine/Rigidbody.h"
#include "tests/engine/EngineFixture.h"

namespace engine::testing {
namespace {

// Seconds per frame in these tests. It matches the fixed step, so each frame runs one physics step
// and 50 frames make one second.
constexpr double kStep = 0.02;

// Writes "<object>.<event>:<other object>" for every physics event it hears.
class ContactRecorder : public Component {
 public:
  explicit ContactRecorder(std::vector<std::string>& out) : out_(out) {}
  void OnTriggerEnter(Collider& other) override { Note("TriggerEnter", other); }
  void OnTriggerExit(Collider& other) override { Note("TriggerExit", other); }
  void OnCollisionEnter(Collider& other) override { Note("CollisionEnter", other); }

 private:
  // The first name is the object carrying the recorder, the second the object of the collider
  // itself. A collider on a child is thus reported under the child's name, not the body's.
  void Note(const char* what, Collider& other) {
    out_.push_back(gameObject().name() + "." + what + ":" + other.gameObject().name());
  }
  std::vector<std::string>& out_;
};

class PhysicsTest : public EngineTest {
 protected:
  // Runs n frames of one physics step each; distances in the tests follow as speed × n × 0.02.
  void Steps(int n) { engine.RunFrames(n, kStep); }

  // A 2 × 4 m body at (x, z) with a box collider, named `name`.
  GameObject& Car(const std::string& name, Vector3 at, Vector3 velocity = {}) {
    GameObject& car = GameObject::Create(name);
    car.transform().setPosition(at);
    // Only x and z count in the ground plane: the car reaches 1 m to each side and 2 m ahead and
    // behind its position.
    car.AddComponent<BoxCollider>().setSize({2, 1.4F, 4});
    Rigidbody& body = car.AddComponent<Rigidbody>();
    body.setMass(1000);
    body.setVelocity(velocity);
    return car;
  }

  // Has no Rigidbody, so it stands still unless its transform is moved. With trigger set it
  // reports what enters but blocks nothing.
  GameObject& Box(const std::string& name, Vector3 at, Vector3 size, bool trigger = false) {
    GameObject& o = GameObject::Create(name);
    o.transform().setPosition(at);
    BoxCollider& box = o.AddComponent<BoxCollider>();
    box.setSize(size);
    box.setIsTrigger(trigger);
    return o;
  }

  PhysicsWorld& world() { return PhysicsWorld::Of(engine); }
  std::vector<std::string> contacts;
};

TEST_F(PhysicsTest, TheWorldIsInstalledOnFirstUse) {
  // Creating an engine brings no physics with it; adding the first collider below installs the
  // world, and Of then returns that same one.
  EXPECT_EQ(engine.physics(), nullptr);
  Box("wall", {}, {1, 1, 1});
  EXPECT_NE(dynamic_cast<PhysicsWorld*>(engine.physics()), nullptr);
  EXPECT_EQ(&PhysicsWorld::Of(engine), engine.physics());
}

TEST_F(PhysicsTest, BodiesMoveInTheGroundPlaneAndWriteTheirPoseBack) {
  GameObject& car = Car("car", {1, 0.5F, 2}, {0, 0, 5});
  Steps(50);
  const Vector3 p = car.transform().position();
  EXPECT_NEAR(p.x, 1.0F, 1e-4F);
  EXPECT_NEAR(p.z, 7.0F, 1e-3F) << "one second at 5 m/s along +z";
  EXPECT_FLOAT_EQ(p.y, 0.5F) << "heights stay as the game set them";

  Rigidbody& body = *car.GetComponent<Rigidbody>();
  body.setVelocity({});
  // Without drag the rate stays constant, so π/2 radians per second for one second makes a quarter
  // turn.
  body.setAngularDrag(0);
  body.setAngularVelocity({0, std::numbers::pi_v<float> / 2, 0});
  Steps(50);
  EXPECT_NEAR(car.transform().rotation().yaw(), 90.0F, 0.2F) << "a positive heading rate turns towards +x";
  EXPECT_NEAR(car.transform().forward().x, 1.0F, 1e-3F);
}

TEST_F(PhysicsTest, MovingTheTransformTeleportsTheBody) {
  GameObject& car = Car("car", {}, {0, 0, 10});
  Steps(5);
  car.transform().setPosition({50, 0, 50});
  car.transform().setRotation(Quaternion::Euler(0, 30, 0));
  // One step at 10 m/s adds 0.2 m to the new z of 50. x stays at 50 although the car now faces 30
  // degrees, because turning the transform does not turn the velocity.
  Steps(1);
  EXPECT_NEAR(car.transform().position().x, 50.0F, 1e-3F);
  EXPECT_NEAR(car.transform().position().z, 50.2F, 1e-3F) << "the velocity is kept";
  EXPECT_NEAR(car.transform().rotation().yaw(), 30.0F, 1e-3F);
  EXPECT_NEAR(car.GetComponent<Rigidbody>()->position().z, 50.2F, 1e-3F);
}

TEST_F(PhysicsTest, MassComesFromTheComponentNotTheColliderSize) {
  GameObject& car = Car("car", {});
  Rigidbody& body = *car.GetComponent<Rigidbody>();
  // Read from the Box2D body itself, which shows that the mass set on the component has reached
  // the simulation.
  EXPECT_FLOAT_EQ(body.body()->GetMass(), 1000.0F);
  body.setMass(1250);
  EXPECT_FLOAT_EQ(body.body()->GetMass(), 1250.0F);
  car.GetComponent<BoxCollider>()->setSize({4, 1, 8});
  Steps(1);
  EXPECT_FLOAT_EQ(body.body()->GetMass(), 1250.0F) << "a bigger collider changes the inertia, not the mass";
  body.body()->SetAngularVelocity(3);
  body.ResetInertiaTensor();
  // A uniform 4 × 8 m box of 1250 kg has an inertia of 1250 × (16 + 64) / 12, about 8333, so this
  // is a loose lower bound.
  EXPECT_GT(body.body()->GetInertia(), 1250.0F);
}

TEST_F(PhysicsTest, SolidCollidersStopBodiesAndReportTheCollision) {
  GameObject& car = Car("car", {0, 0, 0}, {0, 0, 10});
  car.AddComponent<ContactRecorder>(contacts);
  GameObject& wall = Box("wall", {0, 0, 10}, {20, 1, 1});
  wall.AddComponent<ContactRecorder>(contacts);
  // Two seconds at 10 m/s would carry a free car to z = 20, well past the wall.
  Steps(100);
  // The near face of the wall is at 9.5 and the car reaches 2 m ahead, so it should stop near 7.5.
  // Using 1.9 instead of 2 allows 0.1 m of overlap.
  EXPECT_LT(car.transform().position().z, 10.0F - 0.5F - 1.9F) << "the car does not pass through the wall";
  // Both sides hear of the contact, the moving body first, and each only once however long they
  // stay pressed together.
  EXPECT_EQ(contacts, (std::vector<std::string>{"car.CollisionEnter:wall", "wall.CollisionEnter:car"}));
}

TEST_F(PhysicsTest, EveryColliderOfABodyEntersATriggerOnItsOwn) {
  GameObject& car = Car("car", {0, 0, -10}, {0, 0, 10});
  car.AddComponent<ContactRecorder>(contacts);
  GameObject& nose = GameObject::Create("nose", &car.transform());
  // The nose spans 2 to 3 m ahead of the car's centre and the line spans z -0.25 to 0.25. The nose
  // enters with the car at -3.25 and leaves at -1.75; the car's own box enters at -2.25 and leaves
  // at 2.25. Both are inside for a while, which fixes the order expected below.
  nose.transform().localPosition = {0, 0, 2.5F};
  nose.AddComponent<CircleCollider>().setRadius(0.5F);
  GameObject& line = Box("line", {0, 0, 0}, {20, 1, 0.5F}, true);
  line.AddComponent<ContactRecorder>(contacts);
  Steps(150);
  EXPECT_EQ(contacts, (std::vector<std::string>{
                          // The nose goes in first; the carrying body hears of both of its colliders.
                          "car.TriggerEnter:line",
                          "line.TriggerEnter:nose",
                          "car.TriggerEnter:line",
                          "line.TriggerEnter:car",
                          "car.TriggerExit:line",
                          "line.TriggerExit:nose",
                          "car.TriggerExit:line",
                          "line.TriggerExit:car",
                      }));
  EXPECT_GT(car.transform().position().z, 10.0F) << "a trigger blocks nothing";
}

// Reads the car's position while handling the event.
class PositionAtEvent : public Component {
 public:
  explicit PositionAtEvent(float& out) : out_(out) {}
  // Takes the pose of the collider that entered, not of the trigger this component sits on.
  void OnTriggerEnter(Collider& other) override { out_ = other.transform().position().z; }

 private:
  float& out_;
};

TEST_F(PhysicsTest, EventsArriveAfterTheStepThatCausedThem) {
  // Zero stands for no event yet. That works because the car's front meets the line with its
  // centre near z = -2.2, well away from zero.
  float seen = 0;
  GameObject& car = Car("car", {0, 0, -3}, {0, 0, 10});
  Box("line", {0, 0, 0}, {20, 1, 0.5F}, true).AddComponent<PositionAtEvent>(seen);
  while (seen == 0) Steps(1);
  // Exact equality is intended: a handler run before the pose was written back would have read the
  // position of the step before.
  EXPECT_EQ(seen, car.transform().position().z) << "the handler sees the pose the step wrote";
}

// Destroys whatever enters.
class Crusher : public Component {
 public:
  // The object is only marked here and goes at the end of the frame, so the other side's event may
  // still be waiting when this returns.
  void OnTriggerEnter(Collider& other) override { Destroy(other.gameObject()); }
};

TEST_F(PhysicsTest, AHandlerMayDestroyWhatItHears) {
  GameObject& car = Car("car", {0, 0, -3}, {0, 0, 10});
  car.AddComponent<ContactRecorder>(contacts);
  Box("crusher", {0, 0, 0}, {20, 1, 0.5F}, true).AddComponent<Crusher>();
  Steps(40);
  EXPECT_EQ(GameObject::Find("car"), nullptr);
  // The car may hear of its own entry before the crusher destroys it, or not at all; both orders
  // are accepted. An exit event afterwards is not.
  EXPECT_TRUE(contacts.empty() || contacts.size() == 1U) << "no event reaches a destroyed object";
}

TEST_F(PhysicsTest, ADisabledColliderLeavesQuietlyAndEntersAgain) {
  GameObject& car = Car("car", {0, 0, 0});
  GameObject& zone = Box("zone", {0, 0, 0}, {10, 1, 10}, true);
  zone.AddComponent<ContactRecorder>(contacts);
  // The car starts inside the zone, and overlapping from the outset counts as entering.
  Steps(2);
  EXPECT_EQ(contacts, (std::vector<std::string>{"zone.TriggerEnter:car"}));
  car.GetComponent<BoxCollider>()->setEnabled(false);
  Steps(2);
  EXPECT_EQ(contacts.size(), 1U) << "switching a collider off sends no exit";
  // Switching off ended the overlap without a word, so the same pair now counts as new and enters
  // a second time.
  car.GetComponent<BoxCollider>()->setEnabled(true);
  Steps(2);
  EXPECT_EQ(contacts.back(), "zone.TriggerEnter:car");
  EXPECT_EQ(contacts.size(), 2U);
}

TEST_F(PhysicsTest, ReshapingAColliderInsideATriggerSendsNothing) {
  GameObject& car = Car("car", {0, 0, 0});
  Box("zone", {0, 0, 0}, {10, 1, 10}, true).AddComponent<ContactRecorder>(contacts);
  Steps(2);
  // Slightly larger but still inside the zone: the overlap carries on through the change, so
  // neither an exit nor a second enter is due.
  car.GetComponent<BoxCollider>()->setSize({2.2F, 1.4F, 4.4F});
  Steps(2);
  EXPECT_EQ(contacts, (std::vector<std::string>{"zone.TriggerEnter:car"}));
  // The reshape and the move fall in the same step. At z = 500 the larger box spans 400 to 600,
  // clear of the zone's -5 to 5, so the overlap really has ended.
  car.GetComponent<BoxCollider>()->setSize({200, 1, 200});
  car.transform().setPosition({0, 0, 500});
  Steps(2);
  EXPECT_EQ(contacts.back(), "zone.TriggerExit:car") << "a reshape that leaves the trigger is an exit";
}

TEST_F(PhysicsTest, CollidersOnChildrenRideWithTheBody) {
  GameObject& car = Car("car", {0, 0, 0}, {0, 0, 4});
  GameObject& bumper = GameObject::Create("bumper", &car.transform());
  bumper.transform().localPosition = {0, 0, 3};
  CircleCollider& ring = bumper.AddComponent<CircleCollider>();
  ring.setRadius(0.3F);
  EXPECT_EQ(ring.attachedRigidbody(), car.GetComponent<Rigidbody>());
  Steps(50);
  // One second at 4 m/s puts the car at z = 4 and the bumper 3 m ahead of it, at 7. The points are
  // given as (x, z).
  EXPECT_TRUE(ring.ContainsPoint({0, 7}));
  EXPECT_FALSE(ring.ContainsPoint({0, 3}));

  // Once its body is switched off the collider belongs to none and becomes a standing one at its
  // present place.
  car.GetComponent<Rigidbody>()->setEnabled(false);
  Steps(50);
  EXPECT_EQ(ring.attachedRigidbody(), nullptr);
  EXPECT_TRUE(ring.ContainsPoint({0, 7})) << "without its body it stays where it was";
}

TEST_F(PhysicsTest, ABodyAddedLaterCarriesTheCollidersBelowIt) {
  GameObject& cart = GameObject::Create("cart");
  GameObject& side = GameObject::Create("side", &cart.transform());
  side.transform().localPosition = {2, 0, 0};
  CircleCollider& ring = side.AddComponent<CircleCollider>();
  // Lets the collider exist for a step without a body, so that adding one afterwards has to take
  // over a collider already in the world.
  Steps(1);
  EXPECT_EQ(ring.attachedRigidbody(), nullptr);
  cart.AddComponent<Rigidbody>().setVelocity({0, 0, 5});
  Steps(50);
  // The side offset of 2 m is kept while the body moves 5 m along z in one second.
  EXPECT_TRUE(ring.ContainsPoint({2, 5}));
}

TEST_F(PhysicsTest, StandingCollidersFollowTheirParents) {
  GameObject& stand = GameObject::Create("stand");
  GameObject& post = GameObject::Create("post", &stand.transform());
  post.transform().localPosition = {1, 0, 0};
  CircleCollider& ring = post.AddComponent<CircleCollider>();
  Steps(1);
  EXPECT_TRUE(ring.ContainsPoint({1, 0}));
  stand.transform().setPosition({0, 0, 10});
  Steps(1);
  EXPECT_TRUE(ring.ContainsPoint({1, 10}));
  // Letting go keeps the world position (1, 10). Were the post still attached, the next move of
  // the stand would take it to (1, 20).
  post.transform().SetParent(nullptr);
  stand.transform().setPosition({0, 0, 20});
  Steps(1);
  EXPECT_TRUE(ring.ContainsPoint({1, 10})) << "no longer its parent";
}

TEST_F(PhysicsTest, ALoopOfEdgesKeepsABodyIn) {
  GameObject& fence = GameObject::Create("fence");
  EdgeCollider& edges = fence.AddComponent<EdgeCollider>();
  edges.setPoints({{-10, -10}, {10, -10}, {10, 10}, {-10, 10}});
  // Four points alone give three edges; the loop adds the one from the last point back to the
  // first, which closes the side at x = -10.
  edges.setLoop(true);
  GameObject& ball = GameObject::Create("ball");
  ball.AddComponent<CircleCollider>().setRadius(1);
  ball.AddComponent<Rigidbody>().setVelocity({7, 0, 3});
  float furthest = 0;
  // Six seconds at 7 m/s would cover 42 m, so the ball reaches the fence early and has to be held
  // for the rest of the run.
  for (int i = 0; i < 300; ++i) {
    Steps(1);
    // The largest distance over all steps is kept, so a brief escape followed by a return would
    // still be noticed. It is measured at the ball's centre.
    furthest = std::max({furthest, std::fabs(ball.transform().position().x), std::fabs(ball.transform().position().z)});
  }
  EXPECT_LT(furthest, 10.0F);
}

// ---------------------------------------------------------------------------
// Surfaces and the ground query.

class GroundTest : public PhysicsTest {
 protected:
  void SetUp() override {
    asphaltMaterial = PhysicMaterial::Create("asphalt", 1.0F);
    curbMaterial = PhysicMaterial::Create("curb", 0.9F);
    GameObject& asphalt = GameObject::Create("asphalt");
    BoxCollider& road = asphalt.AddComponent<BoxCollider>();
    // The road spans x from -10 to 10. Its height of zero puts the top exactly at y = 0, and a
    // surface flat in y still counts since it has area in the plane.
    road.setSize({20, 0, 200});
    road.setIsSurface(true);
    road.setSharedMaterial(asphaltMaterial);
    GameObject& curb = GameObject::Create("curb");
    curb.setTag("ZebraCrossing");
    curb.transform().setPosition({0, 0.02F, 0});
    PolygonCollider& strip = curb.AddComponent<PolygonCollider>();
    // The strip covers x 8 to 11 and so lies over the road between 8 and 10. Points at x = 9 have
    // both surfaces under them.
    strip.setPoints({{8, -50}, {11, -50}, {11, 50}, {8, 50}});
    strip.setIsSurface(true);
    strip.setSharedMaterial(curbMaterial);
  }
  std::shared_ptr<PhysicMaterial> asphaltMaterial;
  std::shared_ptr<PhysicMaterial> curbMaterial;
};

TEST_F(GroundTest, FindsTheTopMostSurfaceUnderAPoint) {
  const GroundHit road = world().QueryGround({0, 0.3F, 10});
  ASSERT_TRUE(road.grounded);
  EXPECT_EQ(road.collider->gameObject().name(), "asphalt");
  EXPECT_EQ(road.material, asphaltMaterial) << "the very asset, by identity";
  EXPECT_EQ(road.tag, "Untagged");
  // The hit keeps x and z of the point asked about and takes y from the top of the surface.
  EXPECT_EQ(road.point, (Vector3{0, 0, 10}));

  const GroundHit curb = world().QueryGround({9, 0.3F, 10});
  ASSERT_TRUE(curb.grounded);
  EXPECT_EQ(curb.collider->gameObject().name(), "curb") << "the curb lies on top of the asphalt";
  EXPECT_EQ(curb.material, curbMaterial);
  // Create returns a new material on every call and the pointers are compared, so equal name and
  // friction are not enough.
  EXPECT_NE(curb.material, PhysicMaterial::Create("curb", 0.9F)) << "an equal material is not the same one";
  EXPECT_EQ(curb.tag, "ZebraCrossing");
  EXPECT_FLOAT_EQ(curb.point.y, 0.02F);

  EXPECT_FALSE(world().QueryGround({50, 0.3F, 10}).grounded) << "beside the road there is nothing";
  EXPECT_FALSE(world().QueryGround({0, -0.1F, 10}).grounded) << "a surface above the point is not under it";
  EXPECT_FALSE(world().QueryGround({0, 5, 10}, 1.0F).grounded) << "nor one further down than asked";
}

TEST_F(GroundTest, SurfacesNeitherBlockNorTrigger) {
  GameObject& car = Car("car", {0, 0.3F, 0}, {5, 0, 0});
  car.AddComponent<ContactRecorder>(contacts);
  // One second at 5 m/s along x must give the full 5 m, though the car is over the road the whole
  // way.
  Steps(50);
  EXPECT_NEAR(car.transform().position().x, 5.0F, 1e-3F);
  EXPECT_TRUE(contacts.empty());
  EXPECT_FALSE(world().QueryGround({car.transform().position().x, 0.3F, 0}).collider == nullptr);
}

TEST_F(GroundTest, AMovedSurfaceIsFoundWhereItNowIs) {
  // The strip now covers x from -22 to -19. That leaves only asphalt at x = 9 and only the strip
  // at -21, beyond the road's edge.
  GameObject::Find("curb")->transform().setPosition({-30, 0.02F, 0});
  Steps(1);
  EXPECT_EQ(world().QueryGround({9, 0.3F, 10}).collider->gameObject().name(), "asphalt");
  EXPECT_EQ(world().QueryGround({-21, 0.3F, 10}).collider->gameObject().name(), "curb");
}

TEST_F(GroundTest, ADisabledSurfaceIsNoGround) {
  // No frame is run before the queries: switching the object off takes its surface out at once,
  // while the strip above stays.
  GameObject::Find("asphalt")->SetActive(false);
  EXPECT_FALSE(world().QueryGround({0, 0.3F, 10}).grounded);
  EXPECT_TRUE(world().QueryGround({9, 0.3F, 10}).grounded);
}

// ---------------------------------------------------------------------------
// Polygons.

float Area(const std::vector<Vector2>& p) {
  // Sums the cross products of neighbouring corners, the last one wrapping round to the first. The
  // result is positive for counter-clockwise outlines and negative for clockwise ones, so it tells
  // direction as well as size.
  float a = 0;
  for (std::size_t i = 0; i < p.size(); ++i) a += p[i].x * p[(i + 1) % p.size()].y - p[(i + 1) % p.size()].x * p[i].y;
  return a / 2;
}

TEST(PolygonPieces, ConcaveOutlinesAreCutIntoConvexPieces) {
  // An L, clockwise.
  const std::vector<Vector2> l = {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}};
  // The second argument is the largest number of corners a piece may have.
  const auto pieces = PolygonCollider::ConvexPieces(l, 8);
  ASSERT_GE(pieces.size(), 2U);
  float total = 0;
  for (const auto& piece : pieces) {
    EXPECT_GT(Area(piece), 0.0F) << "counter-clockwise";
    total += Area(piece);
  }
  // The L is a 2 × 2 square without a 1 × 1 corner. Given clockwise its own signed area is -3, so
  // the pieces must also have been turned round.
  EXPECT_NEAR(total, 3.0F, 1e-5F);
}

TEST(PolygonPieces, ManyCorneredOutlinesToo) {
  std::vector<Vector2> circle;
  for (int i = 0; i < 20; ++i) {
    const float a = static_cast<float>(i) * 2 * std::numbers::pi_v<float> / 20;
    // Twenty corners make a convex outline that still needs cutting, since a piece may have no
    // more than eight.
    circle.push_back({std::cos(a), std::sin(a)});
  }
  const auto pieces = PolygonCollider::ConvexPieces(circle, 8);
  float total = 0;
  for (const auto& piece : pieces) {
    EXPECT_LE(piece.size(), 8U);
    total += Area(piece);
  }
  // Compared with the area of the 20-cornered outline, about 3.09, and not with that of the true
  // circle, about 3.14.
  EXPECT_NEAR(total, Area(circle), 1e-4F);
  EXPECT_TRUE(PolygonCollider::ConvexPieces({{0, 0}, {1, 0}, {2, 0}}, 8).empty()) << "a flat outline has no area";
  EXPECT_TRUE(PolygonCollider::ConvexPieces({{0, 0}, {1, 0}}, 8).empty());
}

TEST_F(PhysicsTest, AConcavePolygonHoldsOnlyItsOwnArea) {
  GameObject& o = GameObject::Create("l");
  PolygonCollider& l = o.AddComponent<PolygonCollider>();
  // The bounding box runs from 0 to 20 both ways and holds the notch too, so only a test against
  // the real outline can turn (15, 15) away.
  l.setPoints({{0, 0}, {0, 20}, {10, 20}, {10, 10}, {20, 10}, {20, 0}});
  EXPECT_TRUE(l.ContainsPoint({5, 15}));
  EXPECT_TRUE(l.ContainsPoint({15, 5}));
  EXPECT_FALSE(l.ContainsPoint({15, 15})) << "the notch of the L";
  // The polygon is listed once although it is made of several pieces.
  EXPECT_EQ(world().OverlapPoint({5, 5}), (std::vector<Collider*>{&l}));
}

TEST_F(PhysicsTest, DegenerateShapesAreLeftOutWithoutHarm) {
  GameObject& o = GameObject::Create("bad");
  // A sliver too small for a usable shape, a single point that makes no edge, a circle without
  // radius and a box without size. Each stays on its object as a component but puts nothing into
  // the world that a point query could find.
  o.AddComponent<PolygonCollider>().setPoints({{0, 0}, {1e-4F, 0}, {0, 1e-4F}});
  o.AddComponent<EdgeCollider>().setPoints({{0, 0}});
  o.AddComponent<CircleCollider>().setRadius(0);
  o.AddComponent<BoxCollider>().setSize({0, 0, 0});
  Steps(2);
  EXPECT_TRUE(world().OverlapPoint({0, 0}).empty());
}

}  // namespace
}  // namespace engine::testing
