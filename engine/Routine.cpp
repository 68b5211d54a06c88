/*
 * Turns each co_await in a routine into a RoutineWait stored in its promise, then suspends
 * unconditionally. Nothing here resumes a routine: whoever holds the handle reads the wait and
 * decides when it is over.
 */
#include "engine/Routine.h"

#include <exception>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {
namespace {

// Building a fresh wait also clears the deadline and condition left by the previous co_await.
RoutineWait WaitFrom(WaitKind kind) {
  const TimeState& t = Engine::current().time();
  RoutineWait w;
  w.kind = kind;
  w.frame = t.frameCount;
  w.fixedStep = t.fixedStepCount;
  return w;
}

}  // namespace

void Routine::promise_type::unhandled_exception() noexcept {
  try {
    // Rethrowing is how the stored exception gets a type to catch. Once logged, it goes no further
    // and the routine moves on to its final suspend.
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& e) {
    Log::Error(std::string("A routine threw: ") + e.what());
  } catch (...) {
    Log::Error("A routine threw an unknown exception");
  }
}

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
  wait = WaitFrom(WaitKind::Seconds);
  // The deadline is absolute: waiting 0.5 at time 12 stores 12.5.
  wait.until = Engine::current().time().time + static_cast<double>(w.seconds);
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
  wait = WaitFrom(WaitKind::Realtime);
  wait.until = Engine::current().time().unscaledTime + static_cast<double>(w.seconds);
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForFixedUpdate /*w*/) {
  wait = WaitFrom(WaitKind::FixedUpdate);
  return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame /*w*/) {
  wait = WaitFrom(WaitKind::NextFrame);
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
  wait = WaitFrom(WaitKind::Until);
  // The condition now lives in the promise, so whatever it captures by reference must outlast the
  // wait.
  wait.condition = std::move(w.condition);
  return {};
}

}  // namespace engine
