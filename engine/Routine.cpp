/*
 * Turns each co_await on a wait type into a RoutineWait stored in the coroutine's promise, then
 * suspends, so the holder of the handle can read there what the routine waits for.
 */
#include "engine/Routine.h"

#include <exception>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {
namespace {

// Starts from a fresh record, so no deadline or condition of an earlier wait remains.
RoutineWait WaitFrom(WaitKind kind) {
  const TimeState& t = Engine::current().time();
  RoutineWait w;
  w.kind = kind;
  w.frame = t.frameCount;
  w.fixedStep = t.physicsStepCount;
  return w;
}

}  // namespace

// The exception stops here: the coroutine goes on to its final suspend point and the code that
// resumed it sees no throw.
void Routine::promise_type::unhandled_exception() noexcept {
  try {
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& e) {
    Log::Error(std::string("A routine threw: ") + e.what());
  } catch (...) {
    Log::Error("A routine threw an unknown exception");
  }
}

std::suspend_always Routine::promise_type::await_transform(Sleep w) {
  wait = WaitFrom(WaitKind::Seconds);
  // An absolute time: Sleep{0.5F} when now is 10.0 gives 10.5.
  wait.until = Engine::current().time().now + static_cast<double>(w.seconds);
  return {};
}

std::suspend_always Routine::promise_type::await_transform(SleepReal w) {
  wait = WaitFrom(WaitKind::Realtime);
  wait.until = Engine::current().time().realTime + static_cast<double>(w.seconds);
  return {};
}

std::suspend_always Routine::promise_type::await_transform(NextPhysicsStep /*w*/) {
  wait = WaitFrom(WaitKind::PhysicsStep);
  return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame /*w*/) {
  wait = WaitFrom(WaitKind::NextFrame);
  return {};
}

std::suspend_always Routine::promise_type::await_transform(Until w) {
  // Comes before the condition is stored, since it replaces the whole record.
  wait = WaitFrom(WaitKind::Until);
  wait.condition = std::move(w.condition);
  return {};
}

}  // namespace engine
