/*
 * Checks when coroutine routines and delayed calls start, resume and end as the engine's clock is
 * driven by hand. Small routines write to the fixture's events list or a counter through
 * references, and the tests start them on a component, advance frames or seconds, then compare
 * what was written. Timing thus depends on simulated frames, not on the wall clock.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "tests/engine/EngineFixture.h"

namespace engine::testing {
namespace {

struct Host : Component {};

// The frame keeps a reference to the list across the wait, so the list must outlive the routine;
// seconds is copied.
Routine Steps(std::vector<std::string>& out, float seconds) {
  out.push_back("first");
  co_await Sleep{seconds};
  out.push_back("second");
}

Routine Realtime(std::vector<std::string>& out, float seconds) {
  co_await SleepReal{seconds};
  out.push_back("real");
}

class RoutineTest : public EngineTest {
 protected:
  Host& host = SceneObject::Create("host").Add<Host>();
  // Time at which `events` first reached `n` entries.
  double RunUntil(std::size_t n, double limit = 10) {
    // Adds up unscaled frame time in steps of 0.01. If the entries never come, the loop ends near
    // the limit, so a timing check fails instead of hanging.
    double elapsed = 0;
    while (events.size() < n && elapsed < limit) {
      engine.RunFrames(1, 0.01);
      elapsed += 0.01;
    }
    return elapsed;
  }
};

TEST_F(RoutineTest, FirstStepRunsAtOnce) {
  host.StartRoutine(Steps(events, 1));
  EXPECT_EQ(events, std::vector<std::string>{"first"});
}

struct ScaleCase {
  float scale;
  float wait;
  double expectedReal;
};

class ScaledWaitTest : public RoutineTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ScaledWaitTest, ScaledWaitStretchesWithTheTimeScale) {
  Time::setScale(GetParam().scale);
  host.StartRoutine(Steps(events, GetParam().wait));
  // Real time is wait divided by scale: 1 second at scale 0.5 takes 2. The tolerance of 0.015
  // allows one late frame of 0.01 plus rounding.
  EXPECT_NEAR(RunUntil(2), GetParam().expectedReal, 0.015);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, ScaledWaitTest,
                         ::testing::Values(ScaleCase{1.0F, 1.0F, 1.0}, ScaleCase{0.5F, 1.0F, 2.0},
                                           ScaleCase{2.0F, 1.0F, 0.5}));

TEST_F(RoutineTest, RealtimeWaitIgnoresTheTimeScale) {
  Time::setScale(0.25F);
  host.StartRoutine(Realtime(events, 1));
  EXPECT_NEAR(RunUntil(1), 1.0, 0.015);
}

TEST_F(RoutineTest, FrozenTimeHoldsScaledWaits) {
  Time::setScale(0);
  host.StartRoutine(Steps(events, 0.1F));
  // Two seconds is twenty times the wait, yet the second entry must not appear while the scale is
  // zero.
  engine.Advance(2);
  EXPECT_EQ(events.size(), 1U);
  Time::setScale(1);
  engine.Advance(0.2);
  EXPECT_EQ(events.size(), 2U);
}

TEST_F(RoutineTest, StoppedByHandleOrByDeactivation) {
  const RoutineHandle h = host.StartRoutine(Steps(events, 0.1F));
  host.StopRoutine(h);
  host.StartRoutine(Steps(events, 0.1F));
  host.sceneObject().setActive(false);
  // Shown again before time moves on, which proves that hiding ended the routine and did not
  // merely pause it.
  host.sceneObject().setActive(true);
  engine.Advance(1);
  EXPECT_EQ(events, (std::vector<std::string>{"first", "first"}));
  EXPECT_EQ(engine.routineCount(), 0U);
}

TEST_F(RoutineTest, StartedOnAnotherComponentLivesWithIt) {
  Host& other = SceneObject::Create("other").Add<Host>();
  other.StartRoutine(Steps(events, 0.1F));
  Destroy(other.sceneObject());
  engine.Advance(1);
  EXPECT_EQ(events.size(), 1U);
}

Routine EveryPhysicsStep(int& count) {
  while (true) {
    co_await NextPhysicsStep{};
    ++count;
  }
}

TEST_F(RoutineTest, FixedUpdateWaitResumesOncePerPhysicsStep) {
  int count = 0;
  host.StartRoutine(EveryPhysicsStep(count));
  engine.Advance(1);
  // The routine reaches its first wait before counting, so one second at 0.02 per step gives
  // exactly 50.
  EXPECT_EQ(count, 50);
}

Routine Frames(int& count) {
  while (true) {
    ++count;
    co_await NextFrame{};
  }
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrame) {
  int count = 0;
  host.StartRoutine(Frames(count));
  engine.RunFrames(5);
  // Counting comes before the wait: one at the start, then one for each of five frames.
  EXPECT_EQ(count, 6);
}

TEST_F(RoutineTest, DelayedCallsStackAndSurviveDeactivation) {
  host.After(0.5F, [this] { events.push_back("one"); });
  host.After(0.25F, [this] { events.push_back("two"); });
  host.sceneObject().setActive(false);
  EXPECT_TRUE(host.HasDelayed());
  engine.Advance(1);
  // Order follows the due time, not the order of the calls, and unlike routines these outlast
  // hiding the object.
  EXPECT_EQ(events, (std::vector<std::string>{"two", "one"}));
  EXPECT_FALSE(host.HasDelayed());
}

TEST_F(RoutineTest, DelayedCallEndsWithItsComponent) {
  host.After(0.5F, [this] { events.push_back("late"); });
  Destroy(host);
  engine.Advance(1);
  EXPECT_TRUE(events.empty());
}

Routine StopsItself(Component& self, std::vector<std::string>& out) {
  out.push_back("before");
  // Runs while the routine itself is executing; the body goes on to its next wait and is not
  // resumed from there.
  self.StopRoutines();
  co_await NextFrame{};
  out.push_back("after");
}

TEST_F(RoutineTest, RoutineMayStopItself) {
  host.StartRoutine(StopsItself(host, events));
  engine.RunFrames(3);
  EXPECT_EQ(events, std::vector<std::string>{"before"});
}

}  // namespace
}  // namespace engine::testing
