#pragma once
// The force a tyre makes on the road from how much it slips.
//
// Two slips describe the contact: the slip ratio (the tread moving faster or
// slower than the ground under it, positive when driving) and the slip angle
// (the contact moving sideways). Each is measured against the slip at which
// the tyre grips hardest; their combined size picks a point on one
// saturating curve, and the force is shared between the two directions in
// proportion to the two slips. So a locked or spinning wheel has little grip
// left for cornering, which is what makes ABS and traction control worth
// having.
//
//   grip
//     1 |     .--.
//       |   /      '--.____  slideGrip
//       |  /
//       | /
//       |/_______________________ combined slip
//       0     1 (peak)    1 + slideSlip
//
// At very low speeds slips are measured against `lowSpeed` instead of the
// speed itself, so a car at rest does not divide by zero and the tyre acts as
// a firm damper there.

#include <cmath>

struct TyreSpec {
  float grip = 1.0F;              // peak friction coefficient on a surface of friction 1
  float slideGrip = 0.85F;        // fraction of the peak left when sliding
  float peakSlipRatio = 0.10F;    // slip ratio of the best longitudinal grip
  float peakSlipAngleDeg = 7.0F;  // slip angle of the best lateral grip
  float slideSlip = 3.0F;         // combined slip past the peak at which the grip has fallen to slideGrip
  float lowSpeed = 2.5F;          // m/s under which slips are measured against this speed
  float rollingResistance = 0.013F;
};

struct TyreForce {
  float longitudinal = 0;  // along the wheel's heading, N; positive pushes forward
  float lateral = 0;       // to the wheel's right, N
  float slipRatio = 0;
  float slipAngle = 0;     // radians, positive when the contact moves to the right
  float combinedSlip = 0;  // 1 = at the peak
};

// The longitudinal force of one contact as only the tread speed changes
// (ground speeds, load and surface held): the wheel's spin solve asks it
// many times a substep, so what does not depend on the tread is worked out
// once, and each answer brings its slope for a Newton step.
struct TyreLongitudinal {
  struct Sample {
    float force = 0;  // N, positive pushes forward
    float slope = 0;  // N per m/s of tread speed
  };
  float scale = 0;         // N at the peak: grip × friction × load
  float groundSpeed = 0;   // m/s along the wheel
  float slipPerTread = 0;  // slip ratio, in peak units, per m/s of tread speed over the ground
  float lateralSlip = 0;   // the lateral slip in peak units
  float lateralSlip2 = 0;  // and squared
  float slideDrop = 0;     // 1 − slideGrip
  float slideSlip = 1;     // combined slip past the peak to the slide
  float peakSlipRatio = 0.1F;

  // The whole force at this tread speed, as TyreModel::Force() gives it but
  // for the slip angle (the body is pushed with it every substep).
  [[nodiscard]] TyreForce ForceAt(float treadSpeed) const {
    TyreForce out;
    const float sx = (treadSpeed - groundSpeed) * slipPerTread;
    out.slipRatio = sx * peakSlipRatio;
    const float rho = std::sqrt(sx * sx + lateralSlip2);
    out.combinedSlip = rho;
    if (rho <= 0.0F || !(scale > 0.0F)) return out;
    float grip = 0;
    if (rho <= 1.0F) {
      grip = rho * (2.0F - rho);
    } else {
      const float past = (rho - 1.0F) / slideSlip;
      grip = 1.0F - slideDrop * (past < 1.0F ? past : 1.0F);
    }
    const float perSlip = scale * grip / rho;
    out.longitudinal = perSlip * sx;
    out.lateral = -perSlip * lateralSlip;
    return out;
  }

  [[nodiscard]] Sample At(float treadSpeed) const {
    const float sx = (treadSpeed - groundSpeed) * slipPerTread;
    const float rho2 = sx * sx + lateralSlip2;
    if (!(rho2 > 0.0F) || !(scale > 0.0F)) return {};
    const float rho = std::sqrt(rho2);
    // q is the grip fraction over the combined slip, dq its rate by the slip.
    float q = 0;
    float dq = 0;
    if (rho <= 1.0F) {
      q = 2.0F - rho;
      dq = -1.0F;
    } else {
      const float past = (rho - 1.0F) / slideSlip;
      const float grip = past < 1.0F ? 1.0F - slideDrop * past : 1.0F - slideDrop;
      const float gripRate = past < 1.0F ? -slideDrop / slideSlip : 0.0F;
      q = grip / rho;
      dq = (gripRate - q) / rho;
    }
    return {.force = scale * q * sx, .slope = scale * slipPerTread * (q + dq * sx * sx / rho)};
  }
};

class TyreModel {
 public:
  TyreModel() = default;
  explicit TyreModel(const TyreSpec& setup);

  // `longitudinalVelocity`, `lateralVelocity`: the ground speed of the contact
  // point in the wheel's frame, m/s; `treadSpeed`: wheel angular speed × radius;
  // `load`: vertical load, N; `friction`: the surface's friction factor.
  [[nodiscard]] TyreForce Force(float longitudinalVelocity, float lateralVelocity, float treadSpeed, float load,
                                float friction) const;
  // The longitudinal force of this contact for any tread speed, for the wheel's spin solve.
  [[nodiscard]] TyreLongitudinal LongitudinalAt(float longitudinalVelocity, float lateralVelocity, float load,
                                                float friction) const;
  // Fraction (0..1) of the peak force at combined slip `rho`.
  [[nodiscard]] float GripAt(float rho) const;
  // The slip speed scale used for both slips at this ground speed.
  [[nodiscard]] float ReferenceSpeed(float longitudinalVelocity) const;

  [[nodiscard]] const TyreSpec& setup() const { return setup_; }

 private:
  TyreSpec setup_;
  float tanPeakSlipAngle_ = 0.1228F;
};
