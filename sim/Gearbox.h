#pragma once
// The gearbox and its clutch: which gear is in, the shift in progress, and
// how far the clutch is engaged.
//
// A shift opens the clutch at once, leaves the box in neutral for the shift
// delay, then puts the new gear in and lets the clutch back in over the
// clutch time. The automatic mode shifts up when the gearbox input reaches
// the shift threshold (a fraction of the red line) and down when the lower
// gear would turn the engine well below it, so it never hunts between two
// gears; it also chooses reverse when the driver brakes at a standstill and
// first gear when the driver accelerates again. The manual mode only obeys
// requests, refusing a downshift that would over-rev the engine and reverse
// while the car still rolls forwards.

#include <vector>

// One step of what the gearbox needs to decide.
struct GearboxControl {
  bool automatic = true;
  float throttle = 0;          // pedal as pressed, 0..1
  float brake = 0;             // pedal as pressed, 0..1
  float clutchPedal = 0;       // 1 = clutch fully pressed
  float forwardSpeed = 0;      // m/s along the car, negative when rolling backwards
  float drivenWheelSpeed = 0;  // rad/s, the drive-share weighted mean of the driven wheels
  float finalRatio = 3.8F;
  float maxRpm = 6500;           // red line
  float shiftThreshold = 0.85F;  // fraction of the red line at which the automatic shifts up
  float shiftDelay = 0.3F;       // seconds in neutral during a shift
  float clutchTime = 0.3F;       // seconds for the clutch to engage fully
};

class Gearbox {
 public:
  static constexpr int kReverse = -1;
  static constexpr int kNeutral = 0;
  static constexpr float kLongAgo = 1e6F;  // seconds since a shift when there was none

  Gearbox() = default;
  // `ratios`: forward gears from first; `reverseRatio`: a positive number.
  Gearbox(std::vector<float> ratios, float reverseRatio);

  // A driver's request: +1 one gear up, −1 one gear down. Taken at the next Tick().
  void Request(int direction);
  void Tick(const GearboxControl& control, float dt);
  // Back to first gear, clutch in, nothing pending (a car put back in the showroom).
  void Reset();

  // The gear in (kReverse, kNeutral or 1..gearCount()); during a shift the gear being left.
  [[nodiscard]] int gear() const { return gear_; }
  // The gear the box is going to; equals gear() when not shifting.
  [[nodiscard]] int targetGear() const { return targetGear_; }
  [[nodiscard]] int gearCount() const { return static_cast<int>(ratios_.size()); }
  [[nodiscard]] bool shifting() const { return shiftTimer_ > 0; }
  // Total ratio engine to wheels (gear × final drive), negative in reverse, 0 in neutral or during a shift.
  [[nodiscard]] float TotalRatio(float finalRatio) const;
  // Ratio of any gear alone (negative for reverse, 0 for neutral or out of range).
  [[nodiscard]] float GearRatio(int gear) const;
  // 0 = open, 1 = fully engaged.
  [[nodiscard]] float clutchEngagement() const { return clutch_; }
  // Counts every shift started, so a caller can play a sound once per shift.
  [[nodiscard]] int shiftsStarted() const { return shiftsStarted_; }

 private:
  void StartShift(int to, float delay);
  [[nodiscard]] float InputRpm(int gear, const GearboxControl& control) const;
  void DecideAutomatic(const GearboxControl& control);
  void DecideManual(const GearboxControl& control);

  std::vector<float> ratios_ = {3.5F, 2.1F, 1.4F, 1.05F, 0.85F};
  float reverseRatio_ = 3.3F;
  int gear_ = 1;
  int targetGear_ = 1;
  float shiftTimer_ = 0;
  float sinceShift_ = kLongAgo;
  float clutch_ = 1;
  int pendingRequest_ = 0;
  int shiftsStarted_ = 0;
};
