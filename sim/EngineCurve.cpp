/*
 * Evaluates the torque curve piece by piece around the peak and the red line, and finds peak power
 * by sampling torque times speed.
 */
#include "sim/EngineCurve.h"

#include <algorithm>
#include <cassert>
#include <numbers>

namespace {

constexpr float kRpmToRadPerSecond = 2.0F * std::numbers::pi_v<float> / 60.0F;
constexpr int kPeakSearchSteps = 400;

}  // namespace

EngineCurve::EngineCurve(const EngineCurveSpec& setup) : setup_(setup) {
  // The strict order keeps the divisors in TorqueFactor() above zero.
  assert(setup.minRpm > 0 && setup.minRpm < setup.peakTorqueRpm && setup.peakTorqueRpm < setup.maxRpm &&
         "an engine curve needs idle < peak torque < red line");
}

float EngineCurve::TorqueFactor(float rpm) const {
  const EngineCurveSpec& s = setup_;
  if (rpm <= s.minRpm) return s.torqueAtMinRpm;
  if (rpm <= s.peakTorqueRpm) {
    const float t = (rpm - s.minRpm) / (s.peakTorqueRpm - s.minRpm);
    // t * (2 - t) flattens out at the peak. With the defaults, 2450 rpm gives t = 0.5 and 0.55 +
    // 0.45 * 0.75 = 0.8875.
    return s.torqueAtMinRpm + (1.0F - s.torqueAtMinRpm) * t * (2.0F - t);
  }
  if (rpm <= s.maxRpm) {
    const float t = (rpm - s.peakTorqueRpm) / (s.maxRpm - s.peakTorqueRpm);
    return 1.0F - (1.0F - s.torqueAtMaxRpm) * t * t;
  }
  // By default 6500 * 0.12 = 780, so torque ends at 7280 rpm. The floor avoids dividing by zero.
  const float fade = s.maxRpm * std::max(s.overRevRange, 1e-3F);
  return s.torqueAtMaxRpm * std::max(0.0F, 1.0F - (rpm - s.maxRpm) / fade);
}

float EngineCurve::PowerAt(float rpm, float maximumTorque) const {
  return TorqueFactor(rpm) * maximumTorque * rpm * kRpmToRadPerSecond;
}

float EngineCurve::PeakPowerRpm() const {
  float bestRpm = setup_.minRpm;
  float best = 0;
  for (int i = 0; i <= kPeakSearchSteps; ++i) {
    const float rpm = setup_.minRpm + (setup_.maxRpm - setup_.minRpm) * static_cast<float>(i) / kPeakSearchSteps;
    // Unit torque will do, because scaling the torque does not move the peak.
    const float p = PowerAt(rpm, 1.0F);
    if (p > best) {
      best = p;
      bestRpm = rpm;
    }
  }
  return bestRpm;
}

float EngineCurve::PeakPower(float maximumTorque) const { return PowerAt(PeakPowerRpm(), maximumTorque); }
