#include "engine/Clock.h"

namespace engine {

double SystemClock::monotonicSeconds() const {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

WallTime SystemClock::utcNow() const { return std::chrono::system_clock::now(); }

void ManualClock::Advance(double seconds) {
  monotonic_ += seconds;
  // Rounded, not cut: frames of 1/60 s would otherwise fall behind the
  // wall clock by a tick each.
  wall_ += std::chrono::round<std::chrono::system_clock::duration>(std::chrono::duration<double>(seconds));
}

}  // namespace engine
