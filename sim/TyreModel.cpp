/*
 * Turns a tyre's motion over the ground into grip forces. Slip along and across the tyre is scaled
 * by its peak value and combined into one figure, rho, which GripAt maps to a share of full grip.
 * Force evaluates this for one tread speed, while LongitudinalAt gathers the terms that do not
 * depend on tread speed.
 */
#include "sim/TyreModel.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/Math.h"

TyreModel::TyreModel(const TyreSpec& setup) : setup_(setup) {
  assert(setup.peakSlipRatio > 0 && setup.peakSlipAngleDeg > 0 && setup.lowSpeed > 0 && "a tyre needs positive slips");
  tanPeakSlipAngle_ = std::tan(setup.peakSlipAngleDeg * engine::kDeg2Rad);
}

float TyreModel::GripAt(float rho) const {
  // Rises to full grip at rho = 1, where the slope is zero (0.5 gives 0.75), then falls linearly
  // to slideGrip and stays there.
  if (rho <= 1.0F) return rho * (2.0F - rho);
  const float past = std::min((rho - 1.0F) / std::max(setup_.slideSlip, 1e-3F), 1.0F);
  return 1.0F - (1.0F - setup_.slideGrip) * past;
}

float TyreModel::ReferenceSpeed(float longitudinalVelocity) const {
  // The floor keeps the slips finite when the tyre is at rest.
  return std::max(std::fabs(longitudinalVelocity), setup_.lowSpeed);
}

TyreForce TyreModel::Force(float longitudinalVelocity, float lateralVelocity, float treadSpeed, float load,
                           float friction) const {
  TyreForce out;
  const float reference = ReferenceSpeed(longitudinalVelocity);
  out.slipAngle = std::atan2(lateralVelocity, reference);
  out.slipRatio = (treadSpeed - longitudinalVelocity) / reference;
  const float sx = out.slipRatio / setup_.peakSlipRatio;
  const float sy = (lateralVelocity / reference) / tanPeakSlipAngle_;
  const float rho = std::sqrt(sx * sx + sy * sy);
  out.combinedSlip = rho;
  // Returning at zero slip also avoids dividing by rho below.
  if (rho <= 0.0F || load <= 0.0F || friction <= 0.0F) return out;
  const float force = setup_.grip * friction * load * GripAt(rho);
  out.longitudinal = force * sx / rho;
  out.lateral = -force * sy / rho;
  return out;
}

TyreLongitudinal TyreModel::LongitudinalAt(float longitudinalVelocity, float lateralVelocity, float load,
                                           float friction) const {
  const float reference = ReferenceSpeed(longitudinalVelocity);
  const float sy = (lateralVelocity / reference) / tanPeakSlipAngle_;
  TyreLongitudinal line;
  line.scale = load > 0.0F && friction > 0.0F ? setup_.grip * friction * load : 0.0F;
  line.groundSpeed = longitudinalVelocity;
  // Multiplying (tread speed - groundSpeed) by this gives the same scaled slip as sx in Force.
  line.slipPerTread = 1.0F / (reference * setup_.peakSlipRatio);
  line.lateralSlip = sy;
  line.lateralSlip2 = sy * sy;
  line.peakSlipRatio = setup_.peakSlipRatio;
  line.slideDrop = 1.0F - setup_.slideGrip;
  line.slideSlip = std::max(setup_.slideSlip, 1e-3F);
  return line;
}
