// The physics bridge: bodies moving in the ground plane, solid and trigger
// colliders and their events, surfaces and the ground query.

#include <box2d/b2_body.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/Body.h"
#include "engine/BoxCollider.h"
#include "engine/CircleCollider.h"
#include "engine/EdgeCollider.h"
#include "engine/PhysicsWorld.h"
#include "engine/PolygonCollider.h"
#include "tests/engine/EngineFixture.h"

namespace engine::testing {
namespace {

// Fifty steps make one second, and the positions expected below rest on that: 5 m/s over Steps(50)
// is 5 m. Another value here shifts those results.
constexpr double kStep = 0.02;

// Writes "<object>.<event>:<other object>" for every physics event it hears.
class ContactRecorder : public Component {
 public:
  // The recorders of a test share one vector and keep a reference to it, so its order is the order
  // in which events reached the different objects.
  explicit ContactRecorder(std::vector<std::string>& out) : out_(out) {}
  void TriggerEntered(Collider& other) override { Note("TriggerEnter", other); }
  void TriggerLeft(Collider& other) override { Note("TriggerExit", other); }
  void Bumped(Collider& other) override { Note("CollisionEnter", other); }

 private:
  // The hearing object comes first and the touched collider's own object second. For a collider on
  // a child object that is the child's name, not the name of the object that has the body.
  void Note(const char* what, Collider& other) {
    out_.push_back(sceneObject().name() + "." + what + ":" + other.sceneObject().name());
  }
  std::vector<std::string>& out_;
};

class PhysicsTest : public EngineTest {
 protected:
  void Steps(int n) { engine.RunFrames(n, kStep); }

  // A 2 × 4 m body at (x, z) with a box collider, named `name`.
  SceneObject& Car(const std::string& name, Vector3 at, Vector3 velocity = {}) {
    // Sizes are full extents, so the collider reaches 1 m to each side and 2 m ahead of and behind
    // the centre. The distances in the tests below count on that front at +2 m.
    SceneObject& car = SceneObject::Create(name);
    car.transform().setPosition(at);
    car.Add<BoxCollider>().setSize({2, 1.4F, 4});
    Body& body = car.Add<Body>();
    body.setMass(1000);
    body.setVelocity(velocity);
    return car;
  }

  // No Body is added, so the object stands still unless a test moves its transform.
  SceneObject& Box(const std::string& name, Vector3 at, Vector3 size, bool trigger = false) {
    SceneObject& o = SceneObject::Create(name);
    o.transform().setPosition(at);
    BoxCollider& box = o.Add<BoxCollider>();
    box.setSize(size);
    box.setIsTrigger(trigger);
    return o;
  }

  PhysicsWorld& world() { return PhysicsWorld::Of(engine); }
  std::vector<std::string> contacts;
};

TEST_F(PhysicsTest, TheWorldIsInstalledOnFirstUse) {
  EXPECT_EQ(engine.physics(), nullptr);
  // Adding the first collider is enough to install the world, and PhysicsWorld::Of then returns
  // that same one instead of making a second.
  Box("wall", {}, {1, 1, 1});
  EXPECT_NE(dynamic_cast<PhysicsWorld*>(engine.physics()), nullptr);
  EXPECT_EQ(&PhysicsWorld::Of(engine), engine.physics());
}

TEST_F(PhysicsTest, BodiesMoveInTheGroundPlaneAndWriteTheirPoseBack) {
  SceneObject& car = Car("car", {1, 0.5F, 2}, {0, 0, 5});
  Steps(50);
  // From z = 2, fifty steps of 0.02 s at 5 m/s add 5 m, which gives 7. There is no velocity along
  // x, so it stays at 1.
  const Vector3 p = car.transform().position();
  EXPECT_NEAR(p.x, 1.0F, 1e-4F);
  EXPECT_NEAR(p.z, 7.0F, 1e-3F) << "one second at 5 m/s along +z";
  EXPECT_FLOAT_EQ(p.y, 0.5F) << "heights stay as the game set them";

  Body& body = *car.Find<Body>();
  // The car is stopped so that only its heading changes, and damping is zero so that the rate
  // holds: π/2 radians a second for one second is 90 degrees.
  body.setVelocity({});
  body.setAngularDamping(0);
  body.setAngularVelocity({0, std::numbers::pi_v<float> / 2, 0});
  Steps(50);
  EXPECT_NEAR(car.transform().rotation().yaw(), 90.0F, 0.2F) << "a positive heading rate turns towards +x";
  EXPECT_NEAR(car.transform().forward().x, 1.0F, 1e-3F);
}

TEST_F(PhysicsTest, MovingTheTransformTeleportsTheBody) {
  SceneObject& car = Car("car", {}, {0, 0, 10});
  Steps(5);
  // The next step starts from the new pose and adds 10 m/s × 0.02 s = 0.2 m, hence 50.2. The
  // velocity is kept in world axes, so turning the car by 30 degrees does not bend its path away
  // from +z.
  car.transform().setPosition({50, 0, 50});
  car.transform().setRotation(Quaternion::Euler(0, 30, 0));
  Steps(1);
  EXPECT_NEAR(car.transform().position().x, 50.0F, 1e-3F);
  EXPECT_NEAR(car.transform().position().z, 50.2F, 1e-3F) << "the velocity is kept";
  EXPECT_NEAR(car.transform().rotation().yaw(), 30.0F, 1e-3F);
  EXPECT_NEAR(car.Find<Body>()->position().z, 50.2F, 1e-3F);
}

TEST_F(PhysicsTest, MassComesFromTheComponentNotTheColliderSize) {
  SceneObject& car = Car("car", {});
  Body& body = *car.Find<Body>();
  EXPECT_FLOAT_EQ(body.body()->GetMass(), 1000.0F);
  body.setMass(1250);
  EXPECT_FLOAT_EQ(body.body()->GetMass(), 1250.0F);
  // The new size gets a step before the mass is read again, so a mass worked out afresh from the
  // collider's area would show by then.
  car.Find<BoxCollider>()->setSize({4, 1, 8});
  Steps(1);
  EXPECT_FLOAT_EQ(body.body()->GetMass(), 1250.0F) << "a bigger collider changes the inertia, not the mass";
  body.body()->SetAngularVelocity(3);
  body.ResetInertia();
  // For scale, a uniform 4 by 8 m box of 1250 kg has 1250 × (16 + 64) / 12, about 8333 kg·m², so
  // the bound lies far below that.
  EXPECT_GT(body.body()->GetInertia(), 1250.0F);
}

TEST_F(PhysicsTest, SolidCollidersStopBodiesAndReportTheCollision) {
  SceneObject& car = Car("car", {0, 0, 0}, {0, 0, 10});
  car.Add<ContactRecorder>(contacts);
  SceneObject& wall = Box("wall", {0, 0, 10}, {20, 1, 1});
  wall.Add<ContactRecorder>(contacts);
  Steps(100);
  // The wall's near face is at z = 9.5 and the car's front is 2 m ahead of its centre, so the
  // centre should stop near 7.5. The bound of 7.6 leaves 0.1 m for overlap; unhindered, two
  // seconds at 10 m/s would reach z = 20.
  EXPECT_LT(car.transform().position().z, 10.0F - 0.5F - 1.9F) << "the car does not pass through the wall";
  EXPECT_EQ(contacts, (std::vector<std::string>{"car.CollisionEnter:wall", "wall.CollisionEnter:car"}));
}

TEST_F(PhysicsTest, EveryColliderOfABodyEntersATriggerOnItsOwn) {
  SceneObject& car = Car("car", {0, 0, -10}, {0, 0, 10});
  car.Add<ContactRecorder>(contacts);
  SceneObject& nose = SceneObject::Create("nose", &car.transform());
  nose.transform().localPosition = {0, 0, 2.5F};
  nose.Add<CircleCollider>().setRadius(0.5F);
  SceneObject& line = Box("line", {0, 0, 0}, {20, 1, 0.5F}, true);
  line.Add<ContactRecorder>(contacts);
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
  void TriggerEntered(Collider& other) override { out_ = other.transform().position().z; }

 private:
  float& out_;
};

TEST_F(PhysicsTest, EventsArriveAfterTheStepThatCausedThem) {
  // Zero stands for "nothing heard yet". The car touches the line with its centre near z = -2.25,
  // so a real reading cannot be mistaken for it.
  float seen = 0;
  SceneObject& car = Car("car", {0, 0, -3}, {0, 0, 10});
  Box("line", {0, 0, 0}, {20, 1, 0.5F}, true).Add<PositionAtEvent>(seen);
  while (seen == 0) Steps(1);
  // The comparison is exact on purpose: a handler called before the pose was written back would
  // have read a position 0.2 m behind.
  EXPECT_EQ(seen, car.transform().position().z) << "the handler sees the pose the step wrote";
}

// Destroys whatever enters.
class Crusher : public Component {
 public:
  // The object goes away while events are being handed out, so its own event for the same touch
  // may still be waiting.
  void TriggerEntered(Collider& other) override { Destroy(other.sceneObject()); }
};

TEST_F(PhysicsTest, AHandlerMayDestroyWhatItHears) {
  SceneObject& car = Car("car", {0, 0, -3}, {0, 0, 10});
  car.Add<ContactRecorder>(contacts);
  Box("crusher", {0, 0, 0}, {20, 1, 0.5F}, true).Add<Crusher>();
  Steps(40);
  EXPECT_EQ(SceneObject::FindNamed("car"), nullptr);
  // The order of the two sides is left open. If the crusher hears first, the car is gone before
  // its own event and the list stays empty; if the car hears first, it holds one entry.
  EXPECT_TRUE(contacts.empty() || contacts.size() == 1U) << "no event reaches a destroyed object";
}

TEST_F(PhysicsTest, ADisabledColliderLeavesQuietlyAndEntersAgain) {
  SceneObject& car = Car("car", {0, 0, 0});
  SceneObject& zone = Box("zone", {0, 0, 0}, {10, 1, 10}, true);
  zone.Add<ContactRecorder>(contacts);
  Steps(2);
  EXPECT_EQ(contacts, (std::vector<std::string>{"zone.TriggerEnter:car"}));
  car.Find<BoxCollider>()->setEnabled(false);
  Steps(2);
  EXPECT_EQ(contacts.size(), 1U) << "switching a collider off sends no exit";
  // Switching on counts as a new touch although neither object has moved, so a second enter is
  // expected.
  car.Find<BoxCollider>()->setEnabled(true);
  Steps(2);
  EXPECT_EQ(contacts.back(), "zone.TriggerEnter:car");
  EXPECT_EQ(contacts.size(), 2U);
}

TEST_F(PhysicsTest, ReshapingAColliderInsideATriggerSendsNothing) {
  SceneObject& car = Car("car", {0, 0, 0});
  Box("zone", {0, 0, 0}, {10, 1, 10}, true).Add<ContactRecorder>(contacts);
  Steps(2);
  // The new box still overlaps the zone, so neither an exit nor a second enter may appear.
  car.Find<BoxCollider>()->setSize({2.2F, 1.4F, 4.4F});
  Steps(2);
  EXPECT_EQ(contacts, (std::vector<std::string>{"zone.TriggerEnter:car"}));
  // After the move the 200 m box spans z = 400 to 600 while the zone ends at 5. Reshape and move
  // fall before the same step, and the exit must still come.
  car.Find<BoxCollider>()->setSize({200, 1, 200});
  car.transform().setPosition({0, 0, 500});
  Steps(2);
  EXPECT_EQ(contacts.back(), "zone.TriggerExit:car") << "a reshape that leaves the trigger is an exit";
}

TEST_F(PhysicsTest, CollidersOnChildrenRideWithTheBody) {
  SceneObject& car = Car("car", {0, 0, 0}, {0, 0, 4});
  SceneObject& bumper = SceneObject::Create("bumper", &car.transform());
  bumper.transform().localPosition = {0, 0, 3};
  CircleCollider& ring = bumper.Add<CircleCollider>();
  ring.setRadius(0.3F);
  EXPECT_EQ(ring.attachedBody(), car.Find<Body>());
  Steps(50);
  // Points are (x, z). The ring starts 3 m ahead and rides 4 m in one second, so its centre is at
  // z = 7, and with a radius of 0.3 it no longer covers z = 3.
  EXPECT_TRUE(ring.ContainsPoint({0, 7}));
  EXPECT_FALSE(ring.ContainsPoint({0, 3}));

  // With the body still working, the next fifty steps would carry the ring on to z = 11.
  car.Find<Body>()->setEnabled(false);
  Steps(50);
  EXPECT_EQ(ring.attachedBody(), nullptr);
  EXPECT_TRUE(ring.ContainsPoint({0, 7})) << "without its body it stays where it was";
}

TEST_F(PhysicsTest, ABodyAddedLaterCarriesTheCollidersBelowIt) {
  SceneObject& cart = SceneObject::Create("cart");
  SceneObject& side = SceneObject::Create("side", &cart.transform());
  side.transform().localPosition = {2, 0, 0};
  CircleCollider& ring = side.Add<CircleCollider>();
  // This step runs without a body, so the ring already stands in the world on its own when the
  // body arrives above it.
  Steps(1);
  EXPECT_EQ(ring.attachedBody(), nullptr);
  cart.Add<Body>().setVelocity({0, 0, 5});
  Steps(50);
  EXPECT_TRUE(ring.ContainsPoint({2, 5}));
}

TEST_F(PhysicsTest, StandingCollidersFollowTheirParents) {
  SceneObject& stand = SceneObject::Create("stand");
  SceneObject& post = SceneObject::Create("post", &stand.transform());
  post.transform().localPosition = {1, 0, 0};
  CircleCollider& ring = post.Add<CircleCollider>();
  Steps(1);
  EXPECT_TRUE(ring.ContainsPoint({1, 0}));
  stand.transform().setPosition({0, 0, 10});
  Steps(1);
  EXPECT_TRUE(ring.ContainsPoint({1, 10}));
  // Detaching keeps the world position, so the post stays at (1, 10) while the stand moves on to z
  // = 20.
  post.transform().SetParent(nullptr);
  stand.transform().setPosition({0, 0, 20});
  Steps(1);
  EXPECT_TRUE(ring.ContainsPoint({1, 10})) << "no longer its parent";
}

TEST_F(PhysicsTest, ALoopOfEdgesKeepsABodyIn) {
  SceneObject& fence = SceneObject::Create("fence");
  EdgeCollider& edges = fence.Add<EdgeCollider>();
  edges.setPoints({{-10, -10}, {10, -10}, {10, 10}, {-10, 10}});
  // Four points give three edges; the loop adds the fourth, from (-10, 10) back to (-10, -10).
  // Without it the side at x = -10 is open.
  edges.setLoop(true);
  SceneObject& ball = SceneObject::Create("ball");
  ball.Add<CircleCollider>().setRadius(1);
  ball.Add<Body>().setVelocity({7, 0, 3});
  float furthest = 0;
  for (int i = 0; i < 300; ++i) {
    Steps(1);
    // The largest distance over all steps is kept, so a ball that slips out and comes back is
    // still noticed. With its radius of 1 the centre should turn back near 9.
    furthest = std::max({furthest, std::fabs(ball.transform().position().x), std::fabs(ball.transform().position().z)});
  }
  EXPECT_LT(furthest, 10.0F);
}

// ---------------------------------------------------------------------------
// Surfaces and the ground query.

class GroundTest : public PhysicsTest {
 protected:
  void SetUp() override {
    asphaltMaterial = PhysicalMaterial::Create("asphalt", 1.0F);
    curbMaterial = PhysicalMaterial::Create("curb", 0.9F);
    SceneObject& asphalt = SceneObject::Create("asphalt");
    BoxCollider& road = asphalt.Add<BoxCollider>();
    road.setSize({20, 0, 200});
    road.setIsSurface(true);
    road.setMaterial(asphaltMaterial);
    SceneObject& curb = SceneObject::Create("curb");
    curb.setTag("ZebraCrossing");
    curb.transform().setPosition({0, 0.02F, 0});
    PolygonCollider& strip = curb.Add<PolygonCollider>();
    // The road covers x from -10 to 10 at height 0, and this strip covers 8 to 11, 2 cm higher. At
    // x = 9 both lie under the point, so only the height decides between them.
    strip.setPoints({{8, -50}, {11, -50}, {11, 50}, {8, 50}});
    strip.setIsSurface(true);
    strip.setMaterial(curbMaterial);
  }
  std::shared_ptr<PhysicalMaterial> asphaltMaterial;
  std::shared_ptr<PhysicalMaterial> curbMaterial;
};

TEST_F(GroundTest, FindsTheTopMostSurfaceUnderAPoint) {
  const GroundHit road = world().QueryGround({0, 0.3F, 10});
  ASSERT_TRUE(road.grounded);
  EXPECT_EQ(road.collider->sceneObject().name(), "asphalt");
  EXPECT_EQ(road.material, asphaltMaterial) << "the very asset, by identity";
  EXPECT_EQ(road.tag, "");
  EXPECT_EQ(road.point, (Vector3{0, 0, 10}));

  const GroundHit curb = world().QueryGround({9, 0.3F, 10});
  ASSERT_TRUE(curb.grounded);
  EXPECT_EQ(curb.collider->sceneObject().name(), "curb") << "the curb lies on top of the asphalt";
  EXPECT_EQ(curb.material, curbMaterial);
  // This compares shared pointers: a second material made with the same arguments is another
  // object and must not match.
  EXPECT_NE(curb.material, PhysicalMaterial::Create("curb", 0.9F)) << "an equal material is not the same one";
  EXPECT_EQ(curb.tag, "ZebraCrossing");
  EXPECT_FLOAT_EQ(curb.point.y, 0.02F);

  EXPECT_FALSE(world().QueryGround({50, 0.3F, 10}).grounded) << "beside the road there is nothing";
  EXPECT_FALSE(world().QueryGround({0, -0.1F, 10}).grounded) << "a surface above the point is not under it";
  EXPECT_FALSE(world().QueryGround({0, 5, 10}, 1.0F).grounded) << "nor one further down than asked";
}

TEST_F(GroundTest, SurfacesNeitherBlockNorTrigger) {
  SceneObject& car = Car("car", {0, 0.3F, 0}, {5, 0, 0});
  car.Add<ContactRecorder>(contacts);
  Steps(50);
  EXPECT_NEAR(car.transform().position().x, 5.0F, 1e-3F);
  EXPECT_TRUE(contacts.empty());
  EXPECT_FALSE(world().QueryGround({car.transform().position().x, 0.3F, 0}).collider == nullptr);
}

TEST_F(GroundTest, AMovedSurfaceIsFoundWhereItNowIs) {
  // The outline is relative to its object, so the strip now covers x from -22 to -19. The point at
  // -21 is inside it and off the road.
  SceneObject::FindNamed("curb")->transform().setPosition({-30, 0.02F, 0});
  Steps(1);
  EXPECT_EQ(world().QueryGround({9, 0.3F, 10}).collider->sceneObject().name(), "asphalt");
  EXPECT_EQ(world().QueryGround({-21, 0.3F, 10}).collider->sceneObject().name(), "curb");
}

TEST_F(GroundTest, ADisabledSurfaceIsNoGround) {
  // No step runs before the queries, so switching the object off has to count at once. At x = 9
  // the curb still answers.
  SceneObject::FindNamed("asphalt")->setActive(false);
  EXPECT_FALSE(world().QueryGround({0, 0.3F, 10}).grounded);
  EXPECT_TRUE(world().QueryGround({9, 0.3F, 10}).grounded);
}

// ---------------------------------------------------------------------------
// Polygons.

float Area(const std::vector<Vector2>& p) {
  // Shoelace formula: the result is positive for counter-clockwise corners and negative for
  // clockwise ones. The square (0,0), (1,0), (1,1), (0,1) sums to 2 and gives 1.
  float a = 0;
  for (std::size_t i = 0; i < p.size(); ++i) a += p[i].x * p[(i + 1) % p.size()].y - p[(i + 1) % p.size()].x * p[i].y;
  return a / 2;
}

TEST(PolygonPieces, ConcaveOutlinesAreCutIntoConvexPieces) {
  // An L, clockwise.
  const std::vector<Vector2> l = {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}};
  // The L is a 2 by 2 square without a 1 by 1 corner, so its area is 3; pieces that overlap or
  // leave a gap would miss that sum. The 8 is the most corners a piece may have.
  const auto pieces = PolygonCollider::ConvexPieces(l, 8);
  ASSERT_GE(pieces.size(), 2U);
  float total = 0;
  for (const auto& piece : pieces) {
    EXPECT_GT(Area(piece), 0.0F) << "counter-clockwise";
    total += Area(piece);
  }
  EXPECT_NEAR(total, 3.0F, 1e-5F);
}

TEST(PolygonPieces, ManyCorneredOutlinesToo) {
  std::vector<Vector2> circle;
  for (int i = 0; i < 20; ++i) {
    const float a = static_cast<float>(i) * 2 * std::numbers::pi_v<float> / 20;
    circle.push_back({std::cos(a), std::sin(a)});
  }
  // This outline is convex already; it is the limit of 8 corners that forces the cut.
  const auto pieces = PolygonCollider::ConvexPieces(circle, 8);
  float total = 0;
  for (const auto& piece : pieces) {
    EXPECT_LE(piece.size(), 8U);
    total += Area(piece);
  }
  EXPECT_NEAR(total, Area(circle), 1e-4F);
  EXPECT_TRUE(PolygonCollider::ConvexPieces({{0, 0}, {1, 0}, {2, 0}}, 8).empty()) << "a flat outline has no area";
  EXPECT_TRUE(PolygonCollider::ConvexPieces({{0, 0}, {1, 0}}, 8).empty());
}

TEST_F(PhysicsTest, AConcavePolygonHoldsOnlyItsOwnArea) {
  SceneObject& o = SceneObject::Create("l");
  PolygonCollider& l = o.Add<PolygonCollider>();
  l.setPoints({{0, 0}, {0, 20}, {10, 20}, {10, 10}, {20, 10}, {20, 0}});
  EXPECT_TRUE(l.ContainsPoint({5, 15}));
  EXPECT_TRUE(l.ContainsPoint({15, 5}));
  EXPECT_FALSE(l.ContainsPoint({15, 15})) << "the notch of the L";
  // The collider is made of several pieces but must be listed once, even where pieces meet.
  EXPECT_EQ(world().OverlapPoint({5, 5}), (std::vector<Collider*>{&l}));
}

TEST_F(PhysicsTest, DegenerateShapesAreLeftOutWithoutHarm) {
  SceneObject& o = SceneObject::Create("bad");
  o.Add<PolygonCollider>().setPoints({{0, 0}, {1e-4F, 0}, {0, 1e-4F}});
  o.Add<EdgeCollider>().setPoints({{0, 0}});
  o.Add<CircleCollider>().setRadius(0);
  o.Add<BoxCollider>().setSize({0, 0, 0});
  Steps(2);
  EXPECT_TRUE(world().OverlapPoint({0, 0}).empty());
}

}  // namespace
}  // namespace engine::testing
