#pragma once
// Keeps frames at the target rate the game sets (Platform's
// targetFrameRate; the desktop's 60 when the game leaves it at the platform
// default). Frames are scheduled on a steady beat; a frame that ran late
// starts the beat again from now instead of rushing to catch up.

class FrameLimiter {
 public:
  static constexpr int kDefaultRate = 60;
  // No rate beyond this is kept (a typing slip of 6000 would spin a core).
  static constexpr int kMaximumRate = 1000;

  // The rate kept for a target: the target itself when positive, else the default.
  [[nodiscard]] static int RateFor(int targetFrameRate);

  // Called when a frame is done, at monotonic `now` seconds: how many seconds
  // to wait before the next frame starts.
  [[nodiscard]] double WaitAfterFrame(double now, int targetFrameRate);

 private:
  double next_ = -1;  // when the next frame is due; < 0 before the first
};
