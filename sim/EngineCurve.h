#pragma once
// The shape of an engine's full-throttle torque over its speed, as a fraction
// of the maximum torque. The maximum itself is a tuning value of the car (the
// upgrade shop raises it), so the curve only holds the shape:
//
//   factor
//     1 |        ___
//       |     .-'   '--.
//  atMin|  .-'          '-.  atMax
//       |_'________________'-._  (over-rev fades to nothing)
//       min     peak        max
//
// Below the peak the torque rises along a parabola from `torqueAtMinRpm`,
// above it falls along another to `torqueAtMaxRpm` at the red line; past the
// red line it fades to zero over `overRevRange` (an engine without a rev
// limiter still cannot run away).

struct EngineCurveSpec {
  float minRpm = 900;            // idle
  float peakTorqueRpm = 4000;    // where the maximum torque is made
  float maxRpm = 6500;           // red line
  float torqueAtMinRpm = 0.55F;  // fraction of the maximum at idle
  float torqueAtMaxRpm = 0.75F;  // fraction of the maximum at the red line
  float overRevRange = 0.12F;    // fraction of the red line over which the torque fades to zero past it
};

class EngineCurve {
 public:
  EngineCurve() = default;
  explicit EngineCurve(const EngineCurveSpec& setup);

  // Fraction (0..1) of the maximum torque available at full throttle at `rpm`.
  [[nodiscard]] float TorqueFactor(float rpm) const;
  // Power in watts at full throttle at `rpm`, for an engine of `maximumTorque` N·m.
  [[nodiscard]] float PowerAt(float rpm, float maximumTorque) const;
  // The highest full-throttle power up to the red line, in watts, and where it is made.
  [[nodiscard]] float PeakPower(float maximumTorque) const;
  [[nodiscard]] float PeakPowerRpm() const;

  [[nodiscard]] const EngineCurveSpec& setup() const { return setup_; }

 private:
  EngineCurveSpec setup_;
};
