#pragma once
// Routines: C++20 coroutines started on a component, resumed by the frame
// loop when what they wait for has come. A routine's first step runs at once,
// inside StartRoutine.
//
//   engine::Routine Blink(Text& label) {
//     while (true) {
//       label.setEnabled(!label.enabled());
//       co_await engine::Sleep{0.5F};
//     }
//   }

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

// Scaled seconds: frozen while the time scale is 0.
struct Sleep {
  float seconds = 0;
};
// Real seconds, whatever the time scale.
struct SleepReal {
  float seconds = 0;
};
// Until the end of the next physics step.
struct NextPhysicsStep {};
// Until the routine phase of the next frame.
struct NextFrame {};
// Checked once a frame, in the routine phase.
struct Until {
  std::function<bool()> condition;
};

enum class WaitKind { None, Seconds, Realtime, PhysicsStep, NextFrame, Until };

struct RoutineWait {
  WaitKind kind = WaitKind::None;
  double until = 0;            // Seconds: scaled time; Realtime: unscaled time
  std::int64_t frame = 0;      // NextFrame: the frame in which it suspended
  std::int64_t fixedStep = 0;  // PhysicsStep: the step count when it suspended
  std::function<bool()> condition;
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;

    Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;

    std::suspend_always await_transform(Sleep w);
    std::suspend_always await_transform(SleepReal w);
    std::suspend_always await_transform(NextPhysicsStep w);
    std::suspend_always await_transform(NextFrame w);
    std::suspend_always await_transform(Until w);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  // Hands the coroutine over to the scheduler.
  Handle release() { return std::exchange(handle_, {}); }

 private:
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Names a started routine, for StopRoutine. 0 names nothing.
struct RoutineHandle {
  std::uint64_t id = 0;
  friend bool operator==(RoutineHandle, RoutineHandle) = default;
  [[nodiscard]] explicit operator bool() const { return id != 0; }
};

}  // namespace engine
