/*
 * Runs small scenes through the engine and checks when components get their steps, when objects
 * are destroyed and when scenes switch. The tests build objects, advance the clock with RunFrames
 * or Advance, then compare the recorded events or the objects that can still be found. Waking
 * happens while objects are built or activated, whereas Start, the update steps, destruction and
 * requested scene loads wait for a frame to run. Tests that only want the later steps therefore
 * clear the events first.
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

// Drops each entry that contains the step anywhere in its text, so "Update" also takes out
// FixedUpdate and LateUpdate. The order is kept.
std::vector<std::string> Without(const std::vector<std::string>& in, std::string_view step) {
  std::vector<std::string> out;
  std::copy_if(in.begin(), in.end(), std::back_inserter(out),
               [step](const std::string& s) { return s.find(step) == std::string::npos; });
  return out;
}

TEST_F(EngineTest, SceneWakesEverythingBeforeAnyStartThenRunsAFrameInOrder) {
  engine.SetBuildList({{"test", [this] {
                          GameObject::Create("a").AddComponent<Recorder>(events);
                          GameObject::Create("b").AddComponent<Recorder>(events);
                        }}});
  engine.LoadSceneNow(0);
  EXPECT_THAT(events, ElementsAre("a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"));
  events.clear();

  // A frame of 0.02 s holds exactly one fixed step, so FixedUpdate shows up once per object, after
  // both Starts.
  engine.RunFrames(1, 0.02);
  EXPECT_THAT(events, ElementsAre("a.Start", "b.Start", "a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update",
                                  "a.LateUpdate", "b.LateUpdate"));
}

TEST_F(EngineTest, InactiveObjectWakesOnlyWhenActivated) {
  GameObject& o = GameObject::Create("late");
  // Switched off before the component is added; on an active object the component would wake at
  // once.
  o.SetActive(false);
  o.AddComponent<Recorder>(events);
  engine.RunFrames(2);
  EXPECT_TRUE(events.empty());

  o.SetActive(true);
  EXPECT_THAT(events, ElementsAre("late.Awake", "late.OnEnable"));
  // Awake is not repeated: switching off and on again adds only OnDisable and OnEnable.
  o.SetActive(false);
  o.SetActive(true);
  EXPECT_THAT(events, ElementsAre("late.Awake", "late.OnEnable", "late.OnDisable", "late.OnEnable"));
}

TEST_F(EngineTest, ChildActivityFollowsTheParent) {
  GameObject& parent = GameObject::Create("parent");
  GameObject& child = GameObject::Create("child", &parent.transform());
  child.AddComponent<Recorder>(events);
  parent.SetActive(false);
  // The parent's switch leaves the child's own flag alone. Only the combined state changes, and
  // the plain component search goes by that.
  EXPECT_TRUE(child.activeSelf());
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_EQ(parent.GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_NE(parent.GetComponentInChildren<Recorder>(true), nullptr);
  parent.SetActive(true);
  EXPECT_THAT(events, ElementsAre("child.Awake", "child.OnEnable", "child.OnDisable", "child.OnEnable"));
}

TEST_F(EngineTest, DestructionWaitsForTheEndOfTheFrame) {
  GameObject& o = GameObject::Create("doomed");
  GameObject::Create("kid", &o.transform()).AddComponent<Recorder>(events);
  o.AddComponent<Recorder>(events);
  // This frame gets Start out of the way, so the list cleared below holds only what follows the
  // destroy.
  engine.RunFrames(1);
  Ref<GameObject> ref(o);
  events.clear();

  Destroy(o);
  EXPECT_TRUE(ref) << "still there until the frame ends";
  engine.RunFrames(1);
  EXPECT_FALSE(ref);
  // A marked object gets nothing but its disable and destroy steps.
  EXPECT_THAT(Without(events, "Update"),
              ElementsAre("doomed.OnDisable", "doomed.OnDestroy", "kid.OnDisable", "kid.OnDestroy"));
  // The filter above hides all update steps, so this count is what shows that the marked object
  // got no Update in its last frame.
  EXPECT_EQ(std::count(events.begin(), events.end(), "doomed.Update"), 0);
}

// A manager that must be unique destroys a later copy during its own wake.
class Unique : public Component {
 public:
  // Static, so it outlives each test's engine and has to be reset by the test. As a Ref it tests
  // false once its object is gone.
  static inline Ref<Unique> instance;
  static inline int starts = 0;
  void Awake() override {
    // The later copy must return before the assignment, or instance would refer to the object
    // about to go.
    if (instance) {
      Destroy(gameObject());
      return;
    }
    instance = this;
  }
  void Start() override { ++starts; }
};

TEST_F(EngineTest, DuplicateDestroyedInItsOwnWakeNeverStarts) {
  Unique::instance = {};
  Unique::starts = 0;
  GameObject::Create("first").AddComponent<Unique>();
  GameObject& second = GameObject::Create("second");
  second.AddComponent<Unique>();
  // The second object has already marked itself for destruction inside AddComponent but exists
  // until the frame ends, so a reference can still be taken.
  Ref<GameObject> secondRef(second);
  engine.RunFrames(3);
  EXPECT_EQ(Unique::starts, 1);
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(Unique::instance->name(), "first");
}

TEST_F(EngineTest, ComponentDestroyedAloneLeavesItsObject) {
  GameObject& o = GameObject::Create("keeper");
  Recorder& r = o.AddComponent<Recorder>(events);
  engine.RunFrames(1);
  Destroy(r);
  engine.RunFrames(1);
  EXPECT_EQ(o.GetComponent<Recorder>(), nullptr);
  EXPECT_NE(GameObject::Find("keeper"), nullptr);
}

TEST_F(EngineTest, ExceptionInAStepIsLoggedAndTheFrameGoesOn) {
  // The thrower is made first and so updates first; good.Update can only appear if the frame
  // carries on past the exception.
  struct Thrower : Component {
    void Update() override { throw std::runtime_error("boom"); }
  };
  Log::Clear();
  GameObject::Create("bad").AddComponent<Thrower>();
  GameObject::Create("good").AddComponent<Recorder>(events);
  engine.RunFrames(1);
  EXPECT_TRUE(Log::Contains("Update threw: boom", LogLevel::Error));
  EXPECT_NE(std::find(events.begin(), events.end(), "good.Update"), events.end());
}

TEST_F(EngineTest, FixedStepsFollowTheAccumulator) {
  struct Counter : Component {
    int steps = 0;
    void FixedUpdate() override { ++steps; }
  };
  Counter& c = GameObject::Create("c").AddComponent<Counter>();
  // Each frame adds about 0.0167 s, less than the 0.02 s step, so it runs one step or none: 50
  // steps in 60 frames leave ten without.
  engine.Advance(1.0);  // 60 frames of 1/60 s
  EXPECT_EQ(c.steps, 50);
  Time::setTimeScale(0);
  engine.Advance(1.0);
  EXPECT_EQ(c.steps, 50) << "a frozen clock runs no physics";
}

TEST_F(EngineTest, FindSeesActiveObjectsUnlessAskedForInactiveOnes) {
  GameObject& hidden = GameObject::Create("hidden");
  hidden.AddComponent<Recorder>(events);
  hidden.SetActive(false);
  EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
  EXPECT_NE(FindObjectOfType<Recorder>(true), nullptr);
  EXPECT_EQ(GameObject::Find("hidden"), nullptr);

  GameObject& panel = GameObject::Create("panel");
  GameObject::Create("ok", &panel.transform());
  // A second object of the same name at the root: only following the path through panel gives one
  // whose parent is panel.
  GameObject::Create("ok");
  EXPECT_EQ(GameObject::Find("panel/ok")->transform().parent(), &panel.transform());
}

TEST_F(EngineTest, SceneLoadKeepsOnlySurvivors) {
  engine.SetBuildList({{"one",
                        [] {
                          GameObject::Create("scenery");
                          GameObject::Create("keeper").DontDestroyOnLoad();
                        }},
                       {"two", [] { GameObject::Create("other"); }}});
  engine.LoadSceneNow(0);
  SceneManager::LoadScene("two");
  EXPECT_NE(GameObject::Find("scenery"), nullptr) << "the switch waits for the end of the frame";
  engine.RunFrames(1);
  EXPECT_EQ(GameObject::Find("scenery"), nullptr);
  EXPECT_NE(GameObject::Find("keeper"), nullptr);
  EXPECT_NE(GameObject::Find("other"), nullptr);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "two");
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
}

TEST_F(EngineTest, AsyncLoadHoldsAtExactlyPointNineUntilAllowed) {
  engine.SetBuildList({{"boot", [] {}}, {"menu", [] { GameObject::Create("menuRoot"); }}});
  engine.LoadSceneNow(0);
  auto op = SceneManager::LoadSceneAsync(1);
  ASSERT_NE(op, nullptr);
  // Set before a frame has run, so the load has no chance to activate the scene.
  op->allowSceneActivation = false;
  float last = 0;
  for (int i = 0; i < 30; ++i) {
    engine.RunFrames(1);
    EXPECT_GE(op->progress(), last);
    last = op->progress();
  }
  // Compared exactly, not within a tolerance, so waiting code may test for 0.9F itself.
  EXPECT_EQ(op->progress(), 0.9F);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(GameObject::Find("menuRoot"), nullptr);

  op->allowSceneActivation = true;
  engine.RunFrames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(op->progress(), 1.0F);
  EXPECT_NE(GameObject::Find("menuRoot"), nullptr);
}

TEST_F(EngineTest, UnknownSceneIsAnErrorNotACrash) {
  // An error logged by an earlier test would otherwise satisfy the check at the end.
  Log::Clear();
  EXPECT_EQ(SceneManager::LoadSceneAsync("nowhere"), nullptr);
  SceneManager::LoadScene(42);
  engine.RunFrames(1);
  EXPECT_TRUE(Log::Contains("not in the build list", LogLevel::Error));
}

TEST_F(EngineTest, TransformsComposeThroughTheHierarchy) {
  GameObject& car = GameObject::Create("car");
  car.transform().localPosition = {10, 0, 5};
  car.transform().localRotation = Quaternion::Euler(0, 90, 0);
  GameObject& wheel = GameObject::Create("wheel", &car.transform());
  wheel.transform().localPosition = {0, 0, 2};  // two metres ahead of the car
  const Vector3 p = wheel.transform().position();
  // A yaw of 90 degrees turns the local (0, 0, 2) into (2, 0, 0); added to (10, 0, 5) that gives
  // (12, 0, 5).
  EXPECT_NEAR(p.x, 12, 1e-4);
  EXPECT_NEAR(p.z, 5, 1e-4);
  EXPECT_NEAR(wheel.transform().eulerAngles().y, 90, 1e-3);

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
    void LateUpdate() override { ++lates; }
  };
  struct FixedOnly : Component {
    int fixed = 0;
    void FixedUpdate() override { ++fixed; }
  };
  LateOnly& late = GameObject::Create("late").AddComponent<LateOnly>();
  FixedOnly& fixed = GameObject::Create("fixed").AddComponent<FixedOnly>();
  // This one overrides no step at all, so the engine has nothing to call on it.
  GameObject::Create("scenery").AddComponent<Component>();
  engine.Advance(1.0);
  EXPECT_EQ(late.lates, 60);
  EXPECT_EQ(fixed.fixed, 50);
  // A component made later joins every list again.
  LateOnly& later = GameObject::Create("later").AddComponent<LateOnly>();
  engine.RunFrames(3);
  EXPECT_EQ(later.lates, 3);
  // 60 from the first second plus the 3 frames just run.
  EXPECT_EQ(late.lates, 63);
}

}  // namespace
}  // namespace engine::testing
