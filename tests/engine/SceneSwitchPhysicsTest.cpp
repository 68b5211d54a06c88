// What the frame loop and the physics keep, drop and start afresh: step lists
// that hold only what can run, static scenery the steps no longer look at,
// and a scene switch that takes the scenery away at once and leaves the
// next scene a fresh world.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Body.h"
#include "engine/BoxCollider.h"
#include "engine/PhysicsWorld.h"
#include "engine/PolygonCollider.h"
#include "tests/engine/EngineFixture.h"

namespace engine::testing {
namespace {

// As a frame length this spans one physics step, at 50 steps to the second.
constexpr double kStep = 0.02;

// Writes "<name>" for each Tick.
class TickNote : public Component {
 public:
  explicit TickNote(std::vector<std::string>& out) : out_(out) {}
  void Tick() override { out_.push_back(name()); }

 private:
  std::vector<std::string>& out_;
};

// Shows two objects when it ticks.
class ShowBoth : public Component {
 public:
  ShowBoth(SceneObject& first, SceneObject& second) : first_(first), second_(second) {}
  void Tick() override {
    // Called again on later ticks too, when both are already active; that must not add a second
    // tick or change the order.
    first_.setActive(true);
    second_.setActive(true);
  }

 private:
  SceneObject& first_;
  SceneObject& second_;
};

TEST_F(EngineTest, ComponentsShownAgainTickInTheOrderTheyWereMade) {
  std::vector<SceneObject*> objects;
  for (const char* name : {"a", "b", "c", "d"}) {
    objects.push_back(&SceneObject::Create(name));
    objects.back()->Add<TickNote>(events);
  }
  engine.RunFrames(1);
  objects[1]->setActive(false);
  objects[2]->setActive(false);
  events.clear();
  engine.RunFrames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"a", "d"})) << "hidden ones do not tick";
  // Shown in reverse, c before b, so the expected a, b, c, d can only come from creation order and
  // not from the order of activation.
  objects[2]->setActive(true);
  objects[1]->setActive(true);
  events.clear();
  engine.RunFrames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"a", "b", "c", "d"})) << "shown again, in creation order";
}

TEST_F(EngineTest, AComponentShownDuringTheWalkTicksIfTheWalkHasNotPassedIt) {
  SceneObject& early = SceneObject::Create("early");
  early.Add<TickNote>(events);
  SceneObject& shower = SceneObject::Create("shower");
  shower.Add<TickNote>(events);
  SceneObject& late = SceneObject::Create("late");
  ShowBoth& showBoth = shower.Add<ShowBoth>(early, late);
  // Added after ShowBoth although its object was made earlier. Tick order here is early's note,
  // shower's note, ShowBoth, late's note, so late's turn is still to come when ShowBoth runs.
  late.Add<TickNote>(events);
  // Kept off for the first frame so that the showing happens only in the frame under test, after
  // both objects have been hidden.
  showBoth.setEnabled(false);
  engine.RunFrames(1);
  early.setActive(false);
  late.setActive(false);
  showBoth.setEnabled(true);
  events.clear();
  engine.RunFrames(1);
  // Both shown from the shower's Tick: the walk had passed "early" and not "late".
  EXPECT_EQ(events, (std::vector<std::string>{"shower", "late"}));
  events.clear();
  engine.RunFrames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"early", "shower", "late"}));
}

class PhysicsSceneTest : public EngineTest {
 protected:
  // Makes a square surface of side 2 centred on the given position, so a query at that centre hits
  // it and one more than 1 away along an axis misses. Static unless told otherwise.
  PolygonCollider& Surface(const std::string& name, Vector3 at, bool isStatic = true) {
    SceneObject& o = SceneObject::Create(name);
    o.transform().setPosition(at);
    auto& c = o.Add<PolygonCollider>();
    c.setIsSurface(true);
    c.setIsStatic(isStatic);
    c.setPoints({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});
    return c;
  }
  // Asks from height 1 above the surfaces, which the tests place at height 0. The collider is read
  // only on a hit; a miss becomes "nothing", so tests can compare plain names.
  std::string GroundAt(float x, float z) {
    const GroundHit hit = PhysicsWorld::Of(engine).QueryGround({x, 1, z});
    return hit.grounded ? hit.collider->sceneObject().name() : "nothing";
  }
};

TEST_F(PhysicsSceneTest, StaticScenerySaysWhenItMovesAndMovingScenerySaysNothing) {
  PolygonCollider& fixed = Surface("fixed", {0, 0, 0});
  PolygonCollider& loose = Surface("loose", {10, 0, 0}, false);
  // Lets a step see both surfaces at their first positions before they move; the stale answer
  // expected for the static one rests on this.
  engine.RunFrames(1, kStep);
  fixed.transform().setPosition({0, 0, 20});
  loose.transform().setPosition({10, 0, 20});
  engine.RunFrames(1, kStep);
  EXPECT_EQ(GroundAt(0, 0), "fixed") << "static: not looked at again until it says so";
  EXPECT_EQ(GroundAt(10, 20), "loose") << "not static: followed every step";
  // No frame runs between this call and the queries, so the new position must count at once and
  // the old place must be empty.
  fixed.MarkMoved();
  EXPECT_EQ(GroundAt(0, 20), "fixed");
  EXPECT_EQ(GroundAt(0, 0), "nothing");

  loose.setIsStatic(true);
  // Moved after turning static and without MarkMoved, so the ground stays at z 20, where the last
  // step before the change had it.
  loose.transform().setPosition({10, 0, 40});
  engine.RunFrames(1, kStep);
  EXPECT_EQ(GroundAt(10, 20), "loose") << "turned static, it is left where it was";
  // Clearing the flag is enough to pick up the move to z 40; no further step is run before the
  // query.
  loose.setIsStatic(false);
  EXPECT_EQ(GroundAt(10, 40), "loose") << "turned moving again, it is brought up to date";
}

TEST_F(PhysicsSceneTest, ASceneSwitchTakesItsSceneryAndKeepsWhatWasKept) {
  SceneObject* kept = nullptr;
  engine.SetBuildList({{.name = "circuit",
                        .build =
                            [&] {
                              // Pieces are 2 wide and 3 apart, leaving gaps of 1. The one with i =
                              // 10 is centred at x = 30 and covers 29 to 31, which is where the
                              // test looks.
                              for (int i = 0; i < 50; ++i) Surface("piece", {static_cast<float>(3 * i), 0, 0});
                              SceneObject& wall = SceneObject::Create("wall");
                              wall.transform().setPosition({0, 0, 10});
                              wall.Add<BoxCollider>().setSize({4, 1, 1});
                              wall.Find<BoxCollider>()->setIsStatic(true);
                            }},
                       {.name = "menu", .build = [] {}}});
  engine.SwitchSceneNow(0);
  // Made after the first switch, as the car is, so both belong to the running game when the second
  // switch comes and stay only because they are marked to be kept.
  kept = &Surface("kept", {0, 0, -10}).sceneObject();
  kept->KeepAcrossScenes();
  SceneObject& car = SceneObject::Create("car");
  car.transform().setPosition({0, 0, 5});
  car.Add<BoxCollider>().setSize({1, 1, 1});
  // At speed 10 the five frames below, 0.1 seconds, carry the car about 1 unit, from z 5 to about
  // 6. That is well short of the wall, whose near face is at 9.5.
  car.Add<Body>().setVelocity({0, 0, 10});
  car.KeepAcrossScenes();
  engine.RunFrames(5, kStep);
  // Stops the test if the piece was never there, since finding nothing after the switch would then
  // prove nothing.
  ASSERT_EQ(GroundAt(30, 0), "piece");

  // The checks that follow run before any frame, so the old scenery has to be gone when this call
  // returns.
  engine.SwitchSceneNow(1);
  EXPECT_EQ(GroundAt(30, 0), "nothing") << "the circuit's pieces went with it";
  EXPECT_EQ(GroundAt(0, -10), "kept") << "kept scenery stands on in the new world";
  // Fetched after the switch because the next scene gets a fresh world; a reference taken earlier
  // would not refer to it.
  const b2World& world = PhysicsWorld::Of(engine).world();
  EXPECT_EQ(world.GetBodyCount(), 1) << "the car alone: the wall went, and surfaces are not in Box2D";
  const float z = car.transform().position().z;
  engine.RunFrames(5, kStep);
  // Five more frames at speed 10 cover about 1 unit, so the margin of 0.5 passes only if the
  // velocity was carried over, while leaving room for small stepping differences.
  EXPECT_GT(car.transform().position().z, z + 0.5F) << "the kept car moves on at its speed in the new world";
}

}  // namespace
}  // namespace engine::testing
