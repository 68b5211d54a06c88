/*
 * Turns the motion of a wheel into tyre force. Lengthwise and sideways slip are each divided by
 * their peak value and joined into one length, rho, which GripAt maps to a share of full grip; the
 * force is then split back in the proportions of the two slips. LongitudinalForce repeats the
 * steps of Force for one component, so a change to either belongs in both.
 */
#include "kit/TyreModel.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/Math.h"

TyreModel::TyreModel(const TyreSpec& spec) : spec_(spec) {
  assert(spec.peakSlipRatio > 0 && spec.peakSlipAngleDeg > 0 && spec.lowSpeed > 0 && "a tyre needs positive slips");
  tanPeakSlipAngle_ = std::tan(spec.peakSlipAngleDeg * engine::kDeg2Rad);
}

// Rises to 1 at rho 1 (0.5 gives 0.75), then falls in a straight line to slideGrip over slideSlip
// more rho and stays there.
float TyreModel::GripAt(float rho) const {
  if (rho <= 1.0F) return rho * (2.0F - rho);
  const float past = std::min((rho - 1.0F) / std::max(spec_.slideSlip, 1e-3F), 1.0F);
  return 1.0F - (1.0F - spec_.slideGrip) * past;
}

// The lower bound keeps the slip divisions finite when the wheel stands still.
float TyreModel::ReferenceSpeed(float longitudinalVelocity) const {
  return std::max(std::fabs(longitudinalVelocity), spec_.lowSpeed);
}

TyreForce TyreModel::Force(float longitudinalVelocity, float lateralVelocity, float treadSpeed, float load,
                           float friction) const {
  TyreForce out;
  const float reference = ReferenceSpeed(longitudinalVelocity);
  out.slipRatio = (treadSpeed - longitudinalVelocity) / reference;
  out.slipAngle = std::atan2(lateralVelocity, reference);
  const float sx = out.slipRatio / spec_.peakSlipRatio;
  const float sy = (lateralVelocity / reference) / tanPeakSlipAngle_;
  const float rho = std::sqrt(sx * sx + sy * sy);
  out.combinedSlip = rho;
  // Leaves before the division by rho, with zero force but the slip values already filled in.
  if (rho <= 0.0F || load <= 0.0F || friction <= 0.0F) return out;
  const float force = spec_.grip * friction * load * GripAt(rho);
  out.longitudinal = force * sx / rho;
  out.lateral = -force * sy / rho;
  return out;
}

float TyreModel::LongitudinalForce(float longitudinalVelocity, float lateralVelocity, float treadSpeed, float load,
                                   float friction) const {
  const float reference = ReferenceSpeed(longitudinalVelocity);
  const float sx = (treadSpeed - longitudinalVelocity) / reference / spec_.peakSlipRatio;
  const float sy = (lateralVelocity / reference) / tanPeakSlipAngle_;
  const float rho = std::sqrt(sx * sx + sy * sy);
  if (rho <= 0.0F || load <= 0.0F || friction <= 0.0F) return 0.0F;
  return spec_.grip * friction * load * GripAt(rho) * sx / rho;
}
