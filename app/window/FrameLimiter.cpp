#include "app/window/FrameLimiter.h"

#include <algorithm>

int FrameLimiter::RateFor(int targetFrameRate) {
  return targetFrameRate > 0 ? std::min(targetFrameRate, kMaximumRate) : kDefaultRate;
}

double FrameLimiter::WaitAfterFrame(double now, int targetFrameRate) {
  const double period = 1.0 / RateFor(targetFrameRate);
  next_ = next_ < 0 ? now + period : next_ + period;
  // More than a whole frame late: keep the pace from here, not from the past.
  if (next_ < now - period) next_ = now;
  return std::max(0.0, next_ - now);
}
