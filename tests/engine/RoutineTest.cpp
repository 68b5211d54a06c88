/*
 * Checks when coroutines and delayed calls run, are held back or are dropped as the engine's clock
 * is stepped by hand. Small coroutines write a mark into a list, or raise a counter, around a
 * wait, and a component on a fresh object starts them. The tests then step frames or advance a
 * span of time and compare what was recorded, so order and timing show up as plain lists and
 * counts.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "tests/engine/EngineFixture.h"

namespace engine::testing {
namespace {

struct Host : Component {};

// `out` is held by reference across the wait, so the list must outlive the routine; `seconds` is a
// copy.
Routine Steps(std::vector<std::string>& out, float seconds) {
  out.push_back("first");
  co_await WaitForSeconds{seconds};
  out.push_back("second");
}

Routine Realtime(std::vector<std::string>& out, float seconds) {
  co_await WaitForSecondsRealtime{seconds};
  out.push_back("real");
}

class RoutineTest : public EngineTest {
 protected:
  Host& host = GameObject::Create("host").AddComponent<Host>();
  // Time at which `events` first reached `n` entries.
  double RunUntil(std::size_t n, double limit = 10) {
    // Steps 10 ms frames, so the answer can be late by about a frame, which the callers' 0.015
    // tolerance covers. If the entries never come it returns about `limit` instead of hanging the
    // test.
    double elapsed = 0;
    while (events.size() < n && elapsed < limit) {
      engine.RunFrames(1, 0.01);
      elapsed += 0.01;
    }
    return elapsed;
  }
};

TEST_F(RoutineTest, FirstStepRunsAtOnce) {
  host.StartCoroutine(Steps(events, 1));
  EXPECT_EQ(events, std::vector<std::string>{"first"});
}

struct ScaleCase {
  float timeScale;
  float wait;
  double expectedReal;
};

class ScaledWaitTest : public RoutineTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ScaledWaitTest, ScaledWaitStretchesWithTheTimeScale) {
  Time::setTimeScale(GetParam().timeScale);
  host.StartCoroutine(Steps(events, GetParam().wait));
  EXPECT_NEAR(RunUntil(2), GetParam().expectedReal, 0.015);
}

// Real time is wait / timeScale: 1 s at 0.5 takes 2 s, at 2.0 it takes 0.5 s.
INSTANTIATE_TEST_SUITE_P(TimeScales, ScaledWaitTest,
                         ::testing::Values(ScaleCase{1.0F, 1.0F, 1.0}, ScaleCase{0.5F, 1.0F, 2.0},
                                           ScaleCase{2.0F, 1.0F, 0.5}));

TEST_F(RoutineTest, RealtimeWaitIgnoresTheTimeScale) {
  Time::setTimeScale(0.25F);
  host.StartCoroutine(Realtime(events, 1));
  EXPECT_NEAR(RunUntil(1), 1.0, 0.015);
}

TEST_F(RoutineTest, FrozenTimeHoldsScaledWaits) {
  Time::setTimeScale(0);
  host.StartCoroutine(Steps(events, 0.1F));
  // Two real seconds pass while scaled time stands still, so the 0.1 s wait gets no nearer its
  // end.
  engine.Advance(2);
  EXPECT_EQ(events.size(), 1U);
  Time::setTimeScale(1);
  engine.Advance(0.2);
  EXPECT_EQ(events.size(), 2U);
}

TEST_F(RoutineTest, StoppedByHandleOrByDeactivation) {
  const RoutineHandle h = host.StartCoroutine(Steps(events, 0.1F));
  host.StopCoroutine(h);
  host.StartCoroutine(Steps(events, 0.1F));
  // Going inactive drops the second routine rather than pausing it, so switching back on does not
  // bring "second".
  host.gameObject().SetActive(false);
  host.gameObject().SetActive(true);
  engine.Advance(1);
  EXPECT_EQ(events, (std::vector<std::string>{"first", "first"}));
  EXPECT_EQ(engine.routineCount(), 0U);
}

TEST_F(RoutineTest, StartedOnAnotherComponentLivesWithIt) {
  Host& other = GameObject::Create("other").AddComponent<Host>();
  other.StartCoroutine(Steps(events, 0.1F));
  Destroy(other.gameObject());
  engine.Advance(1);
  EXPECT_EQ(events.size(), 1U);
}

Routine EveryPhysicsStep(int& count) {
  while (true) {
    co_await WaitForFixedUpdate{};
    ++count;
  }
}

TEST_F(RoutineTest, FixedUpdateWaitResumesOncePerPhysicsStep) {
  int count = 0;
  host.StartCoroutine(EveryPhysicsStep(count));
  engine.Advance(1);
  // One second holds 50 physics steps, 0.02 s apart.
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
  host.StartCoroutine(Frames(count));
  engine.RunFrames(5);
  // The body counts once at the start, before its first wait, then once for each of the 5 frames.
  EXPECT_EQ(count, 6);
}

TEST_F(RoutineTest, DelayedCallsStackAndSurviveDeactivation) {
  host.Invoke([this] { events.push_back("one"); }, 0.5F);
  host.Invoke([this] { events.push_back("two"); }, 0.25F);
  // Unlike a coroutine, a delayed call survives its object going inactive.
  host.gameObject().SetActive(false);
  EXPECT_TRUE(host.IsInvoking());
  engine.Advance(1);
  EXPECT_EQ(events, (std::vector<std::string>{"two", "one"}));
  EXPECT_FALSE(host.IsInvoking());
}

TEST_F(RoutineTest, DelayedCallEndsWithItsComponent) {
  host.Invoke([this] { events.push_back("late"); }, 0.5F);
  Destroy(host);
  engine.Advance(1);
  EXPECT_TRUE(events.empty());
}

Routine StopsItself(Component& self, std::vector<std::string>& out) {
  out.push_back("before");
  // The stop comes while this body is running: it carries on to the next wait and is not resumed
  // from there.
  self.StopAllCoroutines();
  co_await NextFrame{};
  out.push_back("after");
}

TEST_F(RoutineTest, RoutineMayStopItself) {
  host.StartCoroutine(StopsItself(host, events));
  engine.RunFrames(3);
  EXPECT_EQ(events, std::vector<std::string>{"before"});
}

}  // namespace
}  // namespace engine::testing
