/*
 * Checks the order in which the engine calls components' lifecycle steps, and when objects are
 * woken, destroyed and carried across scene loads. Most tests use Recorder components, which write
 * each step to the fixture's shared events list, and then compare that list after a scene switch
 * or a number of frames. Destroying and loading take effect at the end of a frame, so those tests
 * look both before and after running one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "tests/engine/EngineFixture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

// Drops the entries whose text contains the step, so "Tick" also takes out "AfterTick".
std::vector<std::string> Without(const std::vector<std::string>& in, std::string_view step) {
  std::vector<std::string> out;
  std::copy_if(in.begin(), in.end(), std::back_inserter(out),
               [step](const std::string& s) { return s.find(step) == std::string::npos; });
  return out;
}

TEST_F(EngineTest, SceneWakesEverythingBeforeAnyStartThenRunsAFrameInOrder) {
  engine.SetBuildList({{"test", [this] {
                          SceneObject::Create("a").Add<Recorder>(events);
                          SceneObject::Create("b").Add<Recorder>(events);
                        }}});
  // Builds the scene at once, without a frame, so only the wake and shown steps are recorded.
  engine.SwitchSceneNow(0);
  EXPECT_THAT(events, ElementsAre("a.Wake", "a.Shown", "b.Wake", "b.Shown"));
  events.clear();

  // A frame of 0.02 s is exactly one physics step long, so PhysicsStep appears once for each
  // object.
  engine.RunFrames(1, 0.02);
  EXPECT_THAT(events, ElementsAre("a.Begin", "b.Begin", "a.PhysicsStep", "b.PhysicsStep", "a.Tick", "b.Tick",
                                  "a.AfterTick", "b.AfterTick"));
}

TEST_F(EngineTest, InactiveObjectWakesOnlyWhenActivated) {
  SceneObject& o = SceneObject::Create("late");
  // Deactivated before the component is added; otherwise Add would wake it at once.
  o.setActive(false);
  o.Add<Recorder>(events);
  engine.RunFrames(2);
  EXPECT_TRUE(events.empty());

  o.setActive(true);
  EXPECT_THAT(events, ElementsAre("late.Wake", "late.Shown"));
  // Wake comes once in a component's life, while hiding and showing repeat with each change.
  o.setActive(false);
  o.setActive(true);
  EXPECT_THAT(events, ElementsAre("late.Wake", "late.Shown", "late.Hidden", "late.Shown"));
}

TEST_F(EngineTest, ChildActivityFollowsTheParent) {
  SceneObject& parent = SceneObject::Create("parent");
  SceneObject& child = SceneObject::Create("child", &parent.transform());
  child.Add<Recorder>(events);
  parent.setActive(false);
  // The child's own flag stays set; only its state in the tree follows the parent. That is why it
  // is shown again when the parent returns, with no call on the child.
  EXPECT_TRUE(child.isActiveSelf());
  EXPECT_FALSE(child.isActiveInTree());
  EXPECT_EQ(parent.FindBelow<Recorder>(), nullptr);
  EXPECT_NE(parent.FindBelow<Recorder>(true), nullptr);
  parent.setActive(true);
  EXPECT_THAT(events, ElementsAre("child.Wake", "child.Shown", "child.Hidden", "child.Shown"));
}

TEST_F(EngineTest, DestructionWaitsForTheEndOfTheFrame) {
  SceneObject& o = SceneObject::Create("doomed");
  SceneObject::Create("kid", &o.transform()).Add<Recorder>(events);
  o.Add<Recorder>(events);
  engine.RunFrames(1);
  // A Ref turns false once its object is gone, so it can be tested after the destruction, where a
  // plain reference would dangle.
  Ref<SceneObject> ref(o);
  events.clear();

  Destroy(o);
  EXPECT_TRUE(ref) << "still there until the frame ends";
  engine.RunFrames(1);
  EXPECT_FALSE(ref);
  // A marked object gets nothing but its disable and destroy steps.
  EXPECT_THAT(Without(events, "Tick"), ElementsAre("doomed.Hidden", "doomed.Teardown", "kid.Hidden", "kid.Teardown"));
  // Checked apart, because the filter above would hide a tick of the doomed object.
  EXPECT_EQ(std::count(events.begin(), events.end(), "doomed.Tick"), 0);
}

// A manager that must be unique destroys a later copy during its own wake.
class Unique : public Component {
 public:
  // Static, so it outlives a single test and has to be reset before use.
  static inline Ref<Unique> instance;
  static inline int starts = 0;
  void Wake() override {
    if (instance) {
      // The object is only marked here and still exists until the frame ends, so Wake must return
      // before it overwrites the instance.
      Destroy(sceneObject());
      return;
    }
    instance = this;
  }
  void Begin() override { ++starts; }
};

TEST_F(EngineTest, DuplicateDestroyedInItsOwnWakeNeverStarts) {
  Unique::instance = {};
  Unique::starts = 0;
  SceneObject::Create("first").Add<Unique>();
  SceneObject& second = SceneObject::Create("second");
  second.Add<Unique>();
  Ref<SceneObject> secondRef(second);
  engine.RunFrames(3);
  // Three frames would have given the copy time to begin, so a count of 1 means it never did.
  EXPECT_EQ(Unique::starts, 1);
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(Unique::instance->name(), "first");
}

TEST_F(EngineTest, ComponentDestroyedAloneLeavesItsObject) {
  SceneObject& o = SceneObject::Create("keeper");
  Recorder& r = o.Add<Recorder>(events);
  engine.RunFrames(1);
  // Given a component, Destroy removes only that one; given an object, it takes the object with
  // its components and children.
  Destroy(r);
  engine.RunFrames(1);
  EXPECT_EQ(o.Find<Recorder>(), nullptr);
  EXPECT_NE(SceneObject::FindNamed("keeper"), nullptr);
}

TEST_F(EngineTest, ExceptionInAStepIsLoggedAndTheFrameGoesOn) {
  struct Thrower : Component {
    void Tick() override { throw std::runtime_error("boom"); }
  };
  Log::Clear();
  // Created before the recorder, so the throw comes first and good.Tick shows that the rest of the
  // frame still ran.
  SceneObject::Create("bad").Add<Thrower>();
  SceneObject::Create("good").Add<Recorder>(events);
  engine.RunFrames(1);
  EXPECT_TRUE(Log::Contains("Tick threw: boom", LogLevel::Error));
  EXPECT_NE(std::find(events.begin(), events.end(), "good.Tick"), events.end());
}

TEST_F(EngineTest, FixedStepsFollowTheAccumulator) {
  struct Counter : Component {
    int steps = 0;
    void PhysicsStep() override { ++steps; }
  };
  Counter& c = SceneObject::Create("c").Add<Counter>();
  engine.Advance(1.0);  // 60 frames of 1/60 s
  // A physics step is 0.02 s, longer than a frame of 1/60 s, so some frames run none: 1 s holds 50
  // steps in 60 frames.
  EXPECT_EQ(c.steps, 50);
  // At scale 0 the frames still run but add no game time to the accumulator.
  Time::setScale(0);
  engine.Advance(1.0);
  EXPECT_EQ(c.steps, 50) << "a frozen clock runs no physics";
}

TEST_F(EngineTest, FindSeesActiveObjectsUnlessAskedForInactiveOnes) {
  SceneObject& hidden = SceneObject::Create("hidden");
  hidden.Add<Recorder>(events);
  hidden.setActive(false);
  EXPECT_EQ(FindInScene<Recorder>(), nullptr);
  EXPECT_NE(FindInScene<Recorder>(true), nullptr);
  EXPECT_EQ(SceneObject::FindNamed("hidden"), nullptr);

  SceneObject& panel = SceneObject::Create("panel");
  SceneObject::Create("ok", &panel.transform());
  SceneObject::Create("ok");
  // Two objects are called "ok"; the path picks the one below the panel and not the one at the
  // root.
  EXPECT_EQ(SceneObject::FindNamed("panel/ok")->transform().parent(), &panel.transform());
}

TEST_F(EngineTest, SceneLoadKeepsOnlySurvivors) {
  engine.SetBuildList({{"one",
                        [] {
                          SceneObject::Create("scenery");
                          SceneObject::Create("keeper").KeepAcrossScenes();
                        }},
                       {"two", [] { SceneObject::Create("other"); }}});
  engine.SwitchSceneNow(0);
  // Load only asks for the switch, unlike SwitchSceneNow, so the old scene can still be searched
  // on the next line.
  Scenes::Load("two");
  EXPECT_NE(SceneObject::FindNamed("scenery"), nullptr) << "the switch waits for the end of the frame";
  engine.RunFrames(1);
  EXPECT_EQ(SceneObject::FindNamed("scenery"), nullptr);
  EXPECT_NE(SceneObject::FindNamed("keeper"), nullptr);
  EXPECT_NE(SceneObject::FindNamed("other"), nullptr);
  EXPECT_EQ(Scenes::current().name, "two");
  // The build index is the scene's position in the build list, counted from 0.
  EXPECT_EQ(Scenes::current().buildIndex, 1);
}

TEST_F(EngineTest, AsyncLoadHoldsAtExactlyPointNineUntilAllowed) {
  engine.SetBuildList({{"boot", [] {}}, {"menu", [] { SceneObject::Create("menuRoot"); }}});
  engine.SwitchSceneNow(0);
  auto op = Scenes::BeginLoad(1);
  ASSERT_NE(op, nullptr);
  // While this is false the load may get ready but must not build the scene, so menuRoot cannot be
  // found yet.
  op->activationAllowed = false;
  float last = 0;
  for (int i = 0; i < 30; ++i) {
    engine.RunFrames(1);
    // Progress may stand still but must never go back.
    EXPECT_GE(op->progress(), last);
    last = op->progress();
  }
  // Compared exactly, not nearly, so code that waits for progress to reach 0.9F can rely on it.
  EXPECT_EQ(op->progress(), 0.9F);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(SceneObject::FindNamed("menuRoot"), nullptr);

  op->activationAllowed = true;
  engine.RunFrames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(op->progress(), 1.0F);
  EXPECT_NE(SceneObject::FindNamed("menuRoot"), nullptr);
}

TEST_F(EngineTest, UnknownSceneIsAnErrorNotACrash) {
  Log::Clear();
  // An unknown name gives a null operation, so callers have to check it before use.
  EXPECT_EQ(Scenes::BeginLoad("nowhere"), nullptr);
  Scenes::Load(42);
  engine.RunFrames(1);
  EXPECT_TRUE(Log::Contains("not in the build list", LogLevel::Error));
}

TEST_F(EngineTest, TransformsComposeThroughTheHierarchy) {
  SceneObject& car = SceneObject::Create("car");
  car.transform().localPosition = {10, 0, 5};
  car.transform().localRotation = Quaternion::Euler(0, 90, 0);
  SceneObject& wheel = SceneObject::Create("wheel", &car.transform());
  wheel.transform().localPosition = {0, 0, 2};  // two metres ahead of the car
  // A turn of 90 degrees about y takes forward (+z) to +x, so the wheel's (0, 0, 2) becomes (2, 0,
  // 0), and adding (10, 0, 5) gives (12, 0, 5).
  const Vector3 p = wheel.transform().position();
  EXPECT_NEAR(p.x, 12, 1e-4);
  EXPECT_NEAR(p.z, 5, 1e-4);
  EXPECT_NEAR(wheel.transform().eulerAngles().y, 90, 1e-3);

  // Without a parent, local and world position are the same, so the local x must become 12 for the
  // wheel to stay where it is.
  wheel.transform().SetParent(nullptr);
  EXPECT_NEAR(wheel.transform().localPosition.x, 12, 1e-4) << "world pose kept by default";
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

// Components that leave some steps out still get the steps they have, frame
// after frame, after the engine has dropped the others from its lists.
TEST_F(EngineTest, AStepLeftOutDoesNotCostTheStepsKept) {
  struct LateOnly : Component {
    int lates = 0;
    void AfterTick() override { ++lates; }
  };
  struct FixedOnly : Component {
    int fixed = 0;
    void PhysicsStep() override { ++fixed; }
  };
  LateOnly& late = SceneObject::Create("late").Add<LateOnly>();
  FixedOnly& fixed = SceneObject::Create("fixed").Add<FixedOnly>();
  // A plain Component overrides no step at all, so it is the extreme case of one the engine can
  // drop.
  SceneObject::Create("scenery").Add<Component>();
  engine.Advance(1.0);
  // One second is 60 frames, each with one AfterTick, and 50 physics steps.
  EXPECT_EQ(late.lates, 60);
  EXPECT_EQ(fixed.fixed, 50);
  // A component made later joins every list again.
  LateOnly& later = SceneObject::Create("later").Add<LateOnly>();
  engine.RunFrames(3);
  EXPECT_EQ(later.lates, 3);
  // The older component gets the same three frames: 60 + 3 = 63, so the newcomer did not displace
  // it.
  EXPECT_EQ(late.lates, 63);
}

}  // namespace
}  // namespace engine::testing
