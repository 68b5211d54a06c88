#include "sim/VehicleModel.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>
#include <optional>
#include <utility>

#include "engine/Math.h"

// [SECTION] constants and helpers
// [SECTION] set-up
// [SECTION] one physics step
// [SECTION] one substep: loads, gearbox and clutch, steering and aids, wheels, engine, body

namespace {

constexpr float kGravity = 9.81F;
constexpr float kAirDensity = 1.225F;
constexpr float kTwoPi = 2.0F * std::numbers::pi_v<float>;
constexpr float kRpmToRadPerSecond = kTwoPi / 60.0F;
// A wheel's spin is found to a hundred-thousandth of its size (of a rad/s
// below 1 rad/s), far below anything a tyre can feel, in at most this many
// steps.
constexpr int kWheelSolveIterations = 40;
constexpr float kWheelSolveTolerance = 1e-5F;
// The clutch passes torque in proportion to its slip inside this band (rad/s),
// its full capacity outside it, and locks once the slip is below kClutchLockBand.
constexpr float kClutchSlipBand = 6.0F;
constexpr float kClutchLockBand = 10.0F;
constexpr float kMinEngineInertia = 0.01F;
// An automatic never shifts up below this fraction of the red line.
constexpr float kLeastShiftThreshold = 0.3F;
// An all-wheel-drive car never sends less than this share to either axle.
constexpr float kLeastAxleShare = 0.2F;
// The clutch slips to hold the engine up until the gearbox turns this far
// into the engine's range, so a car neither stalls nor bogs when it starts.
constexpr float kLaunchFraction = 0.35F;
constexpr float kLimiterHysteresisRpm = 250.0F;
constexpr float kGovernorBandKmh = 1.0F;
constexpr float kAccelerationFilterTime = 0.06F;
// Engine drag with the throttle closed, as a fraction of the maximum torque:
// a base part and a part growing with the revs.
constexpr float kEngineDragBase = 0.08F;
constexpr float kEngineDragRevs = 0.12F;
constexpr float kRollingResistanceSpeed = 0.5F;
// ABS and ESP do nothing this slowly (m/s).
constexpr float kAbsMinSpeed = 1.5F;
constexpr float kEspMinSpeed = 5.0F;
constexpr float kEspThrottle = 0.6F;
// Traction control brakes a driven wheel that slips past the tyre's best
// slip and, while it has to, eases the throttle off a little.
constexpr float kTcsCutRate = 2.0F;
constexpr float kTcsRestoreRate = 3.0F;
constexpr float kTcsLeastThrottle = 0.5F;
// Steering-helper strengths are fractions of these correction rates (1/s).
constexpr float kHelperLinearRate = 5.0F;
constexpr float kHelperAngularRate = 10.0F;
constexpr float kHelperMinSpeed = 2.0F;

// The torque a driven wheel receives as a function of its own spin: constant
// when the clutch is locked or open, a clamped line when it slips.
struct DriveTorque {
  float scale = 0;
  float offset = 1;
  float slope = 0;
  [[nodiscard]] float At(float omega) const { return scale * std::clamp(offset - slope * omega, -1.0F, 1.0F); }
  // Minus its rate by the spin: what it adds to the residual's slope.
  [[nodiscard]] float Slope(float omega) const {
    const float x = offset - slope * omega;
    return x > -1.0F && x < 1.0F ? scale * slope : 0.0F;
  }
};

float Sanitised(float value, float lo, float hi) { return std::isfinite(value) ? std::clamp(value, lo, hi) : 0.0F; }

float SignOf(float value) { return value > 0 ? 1.0F : (value < 0 ? -1.0F : 0.0F); }

// The substeps ask for small angles many times a step: below this their
// series are as exact as a float, and far cheaper than the library's.
constexpr float kSmallAngle = 0.1F;

float Atan(float x) {
  if (!(std::fabs(x) < kSmallAngle)) return std::atan(x);
  const float x2 = x * x;
  return x * (1.0F - x2 * (1.0F / 3.0F - x2 * (1.0F / 5.0F - x2 * (1.0F / 7.0F - x2 / 9.0F))));
}

// The angle of (x, y) from the y axis towards x, for y > 0: atan2(x, y).
float AngleFromAhead(float x, float y) {
  const float ratio = x / y;
  return std::fabs(ratio) < kSmallAngle ? Atan(ratio) : std::atan2(x, y);
}

}  // namespace

struct VehicleModel::WheelSolve {
  float omega0 = 0;
  float inertia = 1;
  float h = 0.002F;
  float brake = 0;  // magnitude, opposes the spin
  float radius = 0.3F;
  float vLong = 0;
  float vLat = 0;
  float load = 0;
  float friction = 1;
  float peakGrip = 1;  // the tyre's grip on a surface of friction 1
  DriveTorque drive;
  TyreLongitudinal tyre;  // filled by Prepare()
  float inertiaRate = 0;  // inertia / h

  void Prepare(const TyreModel& model) {
    tyre = model.LongitudinalAt(vLong, vLat, load, friction);
    inertiaRate = inertia / h;
  }
  [[nodiscard]] float TyreTorque(float omega) const { return radius * tyre.At(omega * radius).force; }
  // Implicit Euler for the wheel: zero at the spin the wheel has at the end of the substep.
  [[nodiscard]] float Residual(float omega, float brakeSign) const {
    return inertiaRate * (omega - omega0) - drive.At(omega) + brakeSign * brake + TyreTorque(omega);
  }
  // The root between lo (residual below zero) and hi (above) by Newton's
  // method from the spin the wheel had, kept inside the bracket that each
  // answer narrows; a step that would leave it halves the bracket instead.
  // The residual is smooth but for a few kinks, so two or three answers
  // usually settle it.
  [[nodiscard]] float Root(float lo, float hi, float brakeSign) const {
    float omega = std::clamp(omega0, lo, hi);
    for (int i = 0; i < kWheelSolveIterations; ++i) {
      const TyreLongitudinal::Sample tread = tyre.At(omega * radius);
      const float f = inertiaRate * (omega - omega0) - drive.At(omega) + brakeSign * brake + radius * tread.force;
      if (f == 0) return omega;
      if (f < 0)
        lo = omega;
      else
        hi = omega;
      const float slope = inertiaRate + drive.Slope(omega) + radius * radius * tread.slope;
      const float tolerance = kWheelSolveTolerance * std::max(1.0F, std::fabs(omega));
      const float step = slope > 0 ? f / slope : 0.0F;
      // A step this small is the last: it may not even move the spin by one
      // float, so the bracket could not tell it apart from where it is.
      if (slope > 0 && std::fabs(step) < tolerance) return std::clamp(omega - step, lo, hi);
      float next = omega - step;
      if (!(slope > 0) || !(next > lo && next < hi)) next = 0.5F * (lo + hi);
      if (std::fabs(next - omega) < tolerance || !(hi > lo)) return next;
      omega = next;
    }
    return omega;
  }
  // The residual rises with the spin, so the root is bracketed by the spin
  // reached when every torque pushes one way at its largest. A brake is a
  // friction: it holds the wheel still while it can.
  [[nodiscard]] float Solve() const {
    const float largest =
        std::fabs(drive.scale) + brake + radius * peakGrip * friction * std::max(load, 0.0F) * 1.01F + 1.0F;
    const float span = h * largest / inertia;
    const float lo = omega0 - span;
    const float hi = omega0 + span;
    // The tyre is asked about a wheel at rest only when rest lies in the bracket.
    if (brake <= 0) return lo < 0 && hi > 0 && Residual(0.0F, 0.0F) == 0 ? 0.0F : Root(lo, hi, 0.0F);
    if (lo >= 0) return Root(lo, hi, 1.0F);
    if (hi <= 0) return Root(lo, hi, -1.0F);
    const float atRest = Residual(0.0F, 0.0F);
    if (atRest - brake > 0) return Root(lo, 0.0F, -1.0F);
    if (atRest + brake < 0) return Root(0.0F, hi, 1.0F);
    return 0.0F;
  }
  // The brake torque that leaves the wheel at `omega`, or a negative number when none does.
  [[nodiscard]] float BrakeHolding(float omega) const {
    const float sign = omega >= 0 ? 1.0F : -1.0F;
    return sign * (drive.At(omega) - TyreTorque(omega) - inertiaRate * (omega - omega0));
  }
};

struct VehicleModel::Controls {
  float throttle = 0;
  float brake = 0;
  float steer = 0;
  float clutch = 0;
  float handbrake = 0;
  float boost = 0;
};

// [SECTION] set-up

VehicleModel::VehicleModel(VehicleSpec setup, VehicleTuning tuning)
    : setup_(std::move(setup)),
      tuning_(tuning),
      curve_(setup_.engine),
      gearbox_(setup_.gearRatios, setup_.reverseRatio),
      tyre_(setup_.tyre) {
  assert(setup_.wheels.size() >= 2 && "a car needs wheels");
  const std::size_t n = setup_.wheels.size();
  wheels_.resize(n);
  staticLoadShare_.assign(n, 1.0F / static_cast<float>(n));
  driveShares_.assign(n, 0.0F);
  grounds_.assign(n, WheelGround{});
  loads_.assign(n, 0.0F);
  espBrake_.assign(n, 0.0F);

  int front = 0;
  int rear = 0;
  float frontZ = 0;
  float rearZ = 0;
  for (const WheelSpec& w : setup_.wheels) {
    if (w.front) {
      ++front;
      frontZ += w.z;
    } else {
      ++rear;
      rearZ += w.z;
    }
  }
  if (front > 0 && rear > 0) {
    frontZ /= static_cast<float>(front);
    rearZ /= static_cast<float>(rear);
    wheelbase_ = std::max(frontZ - rearZ, 0.5F);
    const float frontShare = std::clamp(-rearZ / wheelbase_, 0.05F, 0.95F);
    frontDistance_ = std::max(frontZ, 0.1F);
    rearDistance_ = std::max(-rearZ, 0.1F);
    for (std::size_t i = 0; i < n; ++i) {
      staticLoadShare_[i] = setup_.wheels[i].front ? frontShare / static_cast<float>(front)
                                                   : (1.0F - frontShare) / static_cast<float>(rear);
    }
  }
  frontWheels_ = front;
  rearWheels_ = rear;
  // How braking and cornering move the load: braking onto the front axle,
  // shared by its wheels; cornering onto the outer wheels, each axle taking
  // its share of the roll across its own track.
  pitchShare_.assign(n, 0.0F);
  rollShare_.assign(n, 0.0F);
  for (std::size_t i = 0; i < n; ++i) {
    const WheelSpec& w = setup_.wheels[i];
    if (front > 0 && rear > 0)
      pitchShare_[i] = w.front ? -1.0F / static_cast<float>(front) : 1.0F / static_cast<float>(rear);
    if (std::fabs(w.x) > 0.05F) rollShare_[i] = staticLoadShare_[i] / w.x;
  }
  tanPeakSlipAngle_ = std::tan(setup_.tyre.peakSlipAngleDeg * engine::kDeg2Rad);
  UpdateDrivenRadius();
  engineOmega_ = setup_.engine.minRpm * kRpmToRadPerSecond;
}

void VehicleModel::Attach(b2Body* body) {
  body_ = body;
  SyncMass();
}

float VehicleModel::YawInertia() const {
  // A car's yaw inertia is close to its mass times the product of the
  // distances from the centre of mass to the two axles.
  return std::max(tuning_.mass, 1.0F) * frontDistance_ * rearDistance_;
}

void VehicleModel::SyncMass() {
  if (body_ == nullptr) return;
  b2MassData data;
  data.mass = std::max(tuning_.mass, 1.0F);
  data.center.SetZero();
  data.I = YawInertia();
  if (body_->GetMass() != data.mass || body_->GetInertia() != data.I) body_->SetMassData(&data);
}

std::vector<float> VehicleModel::DriveShares() const {
  const std::size_t n = setup_.wheels.size();
  std::vector<float> shares(n, 0.0F);
  float front = 0;
  float rear = 0;
  switch (tuning_.driveMode) {
    case DriveMode::FWD:
      front = 1;
      break;
    case DriveMode::RWD:
      rear = 1;
      break;
    case DriveMode::AWD:
      front = static_cast<float>(frontWheels_) / static_cast<float>(n);
      rear = 1.0F - front;
      break;
    case DriveMode::BIASED:
      front = setup_.biasedFrontShare;
      rear = 1.0F - front;
      break;
  }
  if (frontWheels_ == 0 || rearWheels_ == 0) {
    shares.assign(n, 1.0F / static_cast<float>(n));
    return shares;
  }
  for (std::size_t i = 0; i < n; ++i) {
    shares[i] =
        setup_.wheels[i].front ? front / static_cast<float>(frontWheels_) : rear / static_cast<float>(rearWheels_);
  }
  return shares;
}

void VehicleModel::UpdateDrivenRadius() {
  driveShares_ = DriveShares();
  sharesMode_ = tuning_.driveMode;
  float radius = 0;
  for (std::size_t i = 0; i < driveShares_.size(); ++i) radius += driveShares_[i] * setup_.wheels[i].radius;
  drivenRadius_ = std::max(radius, 0.05F);
}

void VehicleModel::SplitDriveByLoad() {
  // A torque-sensing centre differential: each axle gets the share of the
  // drive that its share of the load can put down.
  float front = 0;
  float rear = 0;
  for (std::size_t i = 0; i < loads_.size(); ++i) (setup_.wheels[i].front ? front : rear) += loads_[i];
  if (front + rear <= 0 || frontWheels_ == 0 || rearWheels_ == 0) return;
  const float frontShare = std::clamp(front / (front + rear), kLeastAxleShare, 1.0F - kLeastAxleShare);
  for (std::size_t i = 0; i < loads_.size(); ++i) {
    driveShares_[i] = setup_.wheels[i].front ? frontShare / static_cast<float>(frontWheels_)
                                             : (1.0F - frontShare) / static_cast<float>(rearWheels_);
  }
}

void VehicleModel::ResetMotion() {
  for (WheelState& w : wheels_) w = WheelState{};
  engineOmega_ = setup_.engine.minRpm * kRpmToRadPerSecond;
  gearbox_.Reset();
  clutchLocked_ = false;
  limiterCut_ = false;
  steerAngle_ = 0;
  turboBoost_ = 0;
  torqueBoost_ = 1;
  nitrous_ = kMaxNitrous;
  nitrousActive_ = false;
  tcsFactor_ = 1;
  espActive_ = false;
  accelForward_ = accelRight_ = 0;
  forwardSpeed_ = speed_ = throttleApplied_ = 0;
}

void VehicleModel::KeepTuningInRange() {
  // The garage adds and removes upgrade steps; a figure that ends up below
  // zero or not a number means nothing physical, so it counts as the least
  // the car can have.
  const auto atLeast = [](float& value, float least) { value = std::isfinite(value) ? std::max(value, least) : least; };
  atLeast(tuning_.maximumTorque, 0);
  atLeast(tuning_.maximumSpeed, 0);
  atLeast(tuning_.brakeTorque, 0);
  atLeast(tuning_.finalRatio, 0);
  atLeast(tuning_.gearShiftingDelay, 0);
  atLeast(tuning_.clutchInertia, 0);
  atLeast(tuning_.engineInertia, kMinEngineInertia);
  atLeast(tuning_.mass, 1);
  atLeast(tuning_.steeringHelperLinearStrength, 0);
  atLeast(tuning_.steeringHelperAngularStrength, 0);
  tuning_.gearShiftingThreshold = std::isfinite(tuning_.gearShiftingThreshold)
                                      ? std::clamp(tuning_.gearShiftingThreshold, kLeastShiftThreshold, 1.0F)
                                      : kLeastShiftThreshold;
}

void VehicleModel::SetNitrousAmount(float amount) { nitrous_ = Sanitised(amount, 0.0F, kMaxNitrous); }

void VehicleModel::SetWheelRadius(std::size_t wheel, float radius) {
  if (wheel < setup_.wheels.size() && std::isfinite(radius) && radius > 0) {
    setup_.wheels[wheel].radius = radius;
    UpdateDrivenRadius();
  }
}

float VehicleModel::engineRpm() const { return engineOmega_ / kRpmToRadPerSecond; }

// [SECTION] one physics step

void VehicleModel::Step(const VehicleInput& input, std::span<const WheelGround> ground, float dt) {
  assert(body_ != nullptr && "attach the model to a body before stepping it");
  if (body_ == nullptr || !(dt > 0)) return;
  KeepTuningInRange();
  SyncMass();

  Controls controls;
  controls.throttle = Sanitised(input.throttle, 0.0F, 1.0F);
  controls.brake = Sanitised(input.brake, 0.0F, 1.0F);
  controls.steer = Sanitised(input.steer, -1.0F, 1.0F);
  controls.clutch = Sanitised(input.clutch, 0.0F, 1.0F);
  controls.handbrake = Sanitised(input.handbrake, 0.0F, 1.0F);
  controls.boost = Sanitised(input.boost, 0.0F, 1.0F);
  gearbox_.Request(input.gearRequest);
  // The shares stay as they are until the drive mode changes, but for an
  // all-wheel drive, whose substeps move them with the load: it starts each
  // step from its static split.
  if (tuning_.driveMode == DriveMode::AWD || tuning_.driveMode != sharesMode_) UpdateDrivenRadius();

  std::vector<WheelGround>& grounds = grounds_;
  for (std::size_t i = 0; i < grounds.size(); ++i) {
    grounds[i] = i < ground.size() ? ground[i] : WheelGround{};
    if (!std::isfinite(grounds[i].friction) || grounds[i].friction < 0) grounds[i].friction = 0;
    if (!std::isfinite(grounds[i].rollingDrag)) grounds[i].rollingDrag = 0;
  }

  b2Vec2 v = body_->GetLocalVector(body_->GetLinearVelocity());
  float w = body_->GetAngularVelocity();
  const b2Vec2 v0 = v;
  const float w0 = w;
  const float h = dt / static_cast<float>(kSubsteps);
  for (int k = 0; k < kSubsteps; ++k) RunSubstep(controls, grounds, h, k == kSubsteps - 1, v, w);

  for (WheelState& wheel : wheels_) {
    wheel.rotation = std::fmod(wheel.rotation + wheel.angularVelocity * dt, kTwoPi);
    if (wheel.rotation < 0) wheel.rotation += kTwoPi;
  }
  // A state that is no longer finite is not handed to the physics: a NaN
  // impulse sends the world's contact solver round for minutes.
  if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(w)) return;
  const float mass = body_->GetMass();
  body_->ApplyLinearImpulseToCenter(mass * body_->GetWorldVector(v - v0), true);
  body_->ApplyAngularImpulse(body_->GetInertia() * (w - w0), true);
}

// [SECTION] one substep: loads, gearbox and clutch, steering and aids, wheels, engine, body

float VehicleModel::EngineTorque(float omega, float throttle) const {
  const float rpm = omega / kRpmToRadPerSecond;
  const float drive = throttle * tuning_.maximumTorque * curve_.TorqueFactor(rpm) * torqueBoost_;
  const float drag =
      (1.0F - throttle) * tuning_.maximumTorque * (kEngineDragBase + kEngineDragRevs * rpm / setup_.engine.maxRpm);
  return drive - drag;
}

float VehicleModel::SteerLimit() const { return SteerLimitAt(speed_) * engine::kRad2Deg; }

float VehicleModel::SteerLimitAt(float speed) const {
  // Full lock at speed would only scrub the front tyres: the wheels turn at
  // most as far as the tightest curve the tyres can hold at this speed asks,
  // plus a little past the tyre's best slip angle.
  const float atRest = setup_.maxSteerAngle * engine::kDeg2Rad;
  const float usable = Atan(wheelbase_ * setup_.tyre.grip * kGravity / std::max(speed * speed, 1e-3F)) +
                       setup_.steerSlipAllowance * setup_.tyre.peakSlipAngleDeg * engine::kDeg2Rad;
  return std::min(atRest, usable);
}

void VehicleModel::UpdateSteering(float steer, const b2Vec2& v, float w, float h) {
  const float atRest = setup_.maxSteerAngle * engine::kDeg2Rad;
  float target = steer * SteerLimitAt(v.Length());
  if (tuning_.counterSteering && v.y > kHelperMinSpeed) {
    // Steer into a sliding rear: only the rear axle's drift past the tyre's
    // best slip angle counts, so ordinary cornering is left alone.
    const float sideways = v.x + w * rearDistance_;
    const float band = setup_.tyre.peakSlipAngleDeg * engine::kDeg2Rad;
    if (std::fabs(sideways) > tanPeakSlipAngle_ * v.y) {
      const float rearDrift = std::atan2(sideways, v.y);
      target += setup_.counterSteerGain * (rearDrift - std::clamp(rearDrift, -band, band));
    }
  }
  target = std::clamp(target, -atRest, atRest);
  const float step = setup_.steerRate * engine::kDeg2Rad * h;
  steerAngle_ += std::clamp(target - steerAngle_, -step, step);
}

void VehicleModel::UpdateBoost(const Controls& controls, float throttle, float h) {
  const TurboSpec& turbo = setup_.turbo;
  if (tuning_.turbo) {
    const float rpm = engineRpm();
    const float spool =
        std::clamp((rpm - turbo.spoolRpm) / std::max(turbo.fullBoostRpm - turbo.spoolRpm, 1.0F), 0.0F, 1.0F);
    const float target = kMaxTurboBoost * throttle * spool;
    const float up = kMaxTurboBoost * h / std::max(turbo.spoolUpTime, 1e-3F);
    const float down = kMaxTurboBoost * h / std::max(turbo.spoolDownTime, 1e-3F);
    turboBoost_ += std::clamp(target - turboBoost_, -down, up);
  } else {
    turboBoost_ = 0;
  }

  const NitrousSpec& nos = setup_.nitrous;
  const bool inGear = gearbox_.gear() >= 1 && !gearbox_.shifting();
  const bool pressed = controls.boost >= kNitrousControl;
  nitrousActive_ = tuning_.nos && pressed && throttle >= kNitrousControl && nitrous_ > kNitrousReserve && inGear;
  if (nitrousActive_) {
    nitrous_ = std::max(0.0F, nitrous_ - nos.consumption * h);
  } else if (!pressed) {
    nitrous_ = std::min(kMaxNitrous, nitrous_ + nos.refill * h);
  }
  torqueBoost_ =
      (1.0F + turbo.torqueGain * turboBoost_ / kMaxTurboBoost) * (nitrousActive_ ? 1.0F + nos.torqueGain : 1.0F);
}

float VehicleModel::LimitThrottle(float throttle, float forwardSpeed) {
  const float maxRpm = setup_.engine.maxRpm;
  const float rpm = engineRpm();
  if (tuning_.revLimiter) {
    // Cut the fuel at the red line and give it back a little below: the
    // limiter's bounce.
    if (rpm >= maxRpm)
      limiterCut_ = true;
    else if (rpm < maxRpm - kLimiterHysteresisRpm)
      limiterCut_ = false;
  } else {
    limiterCut_ = false;
  }
  if (limiterCut_ || gearbox_.shifting()) return 0.0F;

  // The top speed is a governor: the engine stops pulling at it, and drag
  // does the rest.
  const bool reverse = gearbox_.gear() == Gearbox::kReverse;
  const float limit = reverse ? setup_.maxReverseSpeed : tuning_.maximumSpeed;
  const float speed = (reverse ? -forwardSpeed : forwardSpeed) * 3.6F;
  throttle *= std::clamp((limit - speed) / kGovernorBandKmh, 0.0F, 1.0F);
  throttle *= tcsFactor_;
  if (espActive_) throttle *= kEspThrottle;
  return throttle;
}

void VehicleModel::ComputeLoads(std::span<const WheelGround> ground) {
  const float mass = std::max(tuning_.mass, 1.0F);
  const float weight = mass * kGravity;
  const float pitch = mass * accelForward_ * setup_.centreOfMassHeight / wheelbase_;
  const float roll = mass * accelRight_ * setup_.centreOfMassHeight;
  for (std::size_t i = 0; i < loads_.size(); ++i) {
    const float load = weight * staticLoadShare_[i] + pitch * pitchShare_[i] - roll * rollShare_[i];
    loads_[i] = ground[i].grounded ? std::max(load, 0.0F) : 0.0F;
  }
}

float VehicleModel::SteeredYawRate(float forwardSpeed) const {
  // The yaw rate the steered wheels ask for (Box2D's sense: positive turning
  // left), no more than the tyres could hold.
  const float asked = -forwardSpeed * std::tan(steerAngle_) / wheelbase_;
  const float grip = setup_.tyre.grip * kGravity / std::max(std::fabs(forwardSpeed), 1.0F);
  return std::clamp(asked, -grip, grip);
}

void VehicleModel::UpdateEsp(const b2Vec2& v, float w, int groundedWheels) {
  std::fill(espBrake_.begin(), espBrake_.end(), 0.0F);
  espActive_ = false;
  if (!tuning_.esp || v.y < kEspMinSpeed || groundedWheels < static_cast<int>(setup_.wheels.size())) return;
  // Headings turn right for positive rates here, as the steering does.
  const float actual = -w;
  const float wanted = -SteeredYawRate(v.y);
  const float excess = std::fabs(actual) - std::fabs(wanted);
  const bool sameWay = actual * wanted >= 0 || std::fabs(wanted) < 0.02F;
  const bool turningRight = actual > 0;
  int wheel = -1;
  float share = 0;
  if (excess > 0.08F && sameWay) {
    // Oversteer: brake the outer front wheel to pull the nose out.
    share = std::min(0.4F, 1.5F * (excess - 0.08F));
    for (std::size_t i = 0; i < setup_.wheels.size(); ++i) {
      const WheelSpec& s = setup_.wheels[i];
      if (s.front && (turningRight ? s.x < 0 : s.x > 0)) wheel = static_cast<int>(i);
    }
  } else if (excess < -0.15F && sameWay) {
    // Understeer: brake the inner rear wheel to turn the car in.
    share = std::min(0.3F, -excess - 0.15F);
    const bool right = wanted > 0;
    for (std::size_t i = 0; i < setup_.wheels.size(); ++i) {
      const WheelSpec& s = setup_.wheels[i];
      if (!s.front && (right ? s.x > 0 : s.x < 0)) wheel = static_cast<int>(i);
    }
  }
  if (wheel >= 0 && share > 0) {
    espBrake_[static_cast<std::size_t>(wheel)] = share * tuning_.brakeTorque;
    espActive_ = true;
  }
}

void VehicleModel::ApplySteeringHelper(b2Vec2& v, float& w, int groundedWheels, float h) const {
  if (!tuning_.steeringHelper || v.y < kHelperMinSpeed || groundedWheels < static_cast<int>(setup_.wheels.size()))
    return;
  // Linear: turn the velocity towards the heading, keeping the speed.
  const float drift = AngleFromAhead(v.x, v.y);
  const float turn = drift * std::clamp(kHelperLinearRate * tuning_.steeringHelperLinearStrength * h, 0.0F, 1.0F);
  float c = 0;
  float s = 0;
  if (std::fabs(turn) < kSmallAngle) {
    const float t2 = turn * turn;
    c = 1.0F - t2 * (0.5F - t2 / 24.0F);
    s = turn * (1.0F - t2 * (1.0F / 6.0F - t2 / 120.0F));
  } else {
    c = std::cos(turn);
    s = std::sin(turn);
  }
  v = b2Vec2(c * v.x - s * v.y, s * v.x + c * v.y);
  // Angular: pull the yaw rate towards the one the steering asks for.
  const float pull = std::clamp(kHelperAngularRate * tuning_.steeringHelperAngularStrength * h, 0.0F, 1.0F);
  w += (SteeredYawRate(v.y) - w) * pull;
}

// The substep's steps, each called from RunSubstep alone. They are one
// computation cut up for reading, so they are inline: compiled as one, the
// substep runs as fast as when it was written as a single function.

// The gearbox and its clutch for this substep. The automatic judges by the
// road speed, not by spinning wheels: a car with wheelspin stays in its gear
// rather than shift up into a bog.
inline VehicleModel::Drivetrain VehicleModel::ShiftGears(const Controls& controls, float forwardSpeed, float h) {
  const GearboxControl gc{.automatic = tuning_.automaticGear,
                          .throttle = controls.throttle,
                          .brake = controls.brake,
                          .clutchPedal = controls.clutch,
                          .forwardSpeed = forwardSpeed,
                          .drivenWheelSpeed = forwardSpeed / drivenRadius_,
                          .finalRatio = tuning_.finalRatio,
                          .maxRpm = setup_.engine.maxRpm,
                          .shiftThreshold = tuning_.gearShiftingThreshold,
                          .shiftDelay = tuning_.gearShiftingDelay,
                          .clutchTime = tuning_.clutchInertia};
  gearbox_.Tick(gc, h);
  Drivetrain drive;
  drive.ratio = gearbox_.TotalRatio(tuning_.finalRatio);
  drive.clutch = gearbox_.clutchEngagement();
  return drive;
}

// What the engine makes at the applied throttle, and how much of it the
// clutch can pass while it slips.
inline void VehicleModel::EngageClutch(Drivetrain& drive, float throttle, float drivenOmega) {
  drive.idle = setup_.engine.minRpm * kRpmToRadPerSecond;
  drive.redLine = setup_.engine.maxRpm * kRpmToRadPerSecond;
  drive.engineTorque = EngineTorque(engineOmega_, throttle);
  drive.connected = drive.ratio != 0 && drive.clutch > 0;
  if (!drive.connected || drive.clutch < 1 || drive.ratio * drivenOmega < 0.95F * drive.idle) clutchLocked_ = false;
  drive.capacity = drive.clutch * setup_.clutchCapacity * tuning_.maximumTorque * torqueBoost_;
  // The clutch slips to hold the engine up until the gearbox turns far
  // enough into the engine's range.
  const float launch = drive.idle + kLaunchFraction * (drive.redLine - drive.idle);
  if (std::fabs(drive.ratio * drivenOmega) < launch) {
    drive.capacity *= std::clamp((engineOmega_ - drive.idle) / (launch - drive.idle), 0.0F, 1.0F);
  }
}

// How a wheel's contact patch moves: its heading and right-hand directions
// in the car's frame (the front wheels steered) and the ground speed along them.
inline VehicleModel::WheelFrame VehicleModel::FrameOf(const WheelSpec& wheel, const b2Vec2& v, float w, float sinSteer,
                                                      float cosSteer) {
  WheelFrame frame;
  const b2Vec2 pointVelocity(v.x - w * wheel.z, v.y + w * wheel.x);
  frame.heading = wheel.front ? b2Vec2(sinSteer, cosSteer) : b2Vec2(0, 1);
  frame.right = wheel.front ? b2Vec2(cosSteer, -sinSteer) : b2Vec2(1, 0);
  frame.vLong = b2Dot(pointVelocity, frame.heading);
  frame.vLat = b2Dot(pointVelocity, frame.right);
  return frame;
}

// The wheel's spin equation for this substep: its inertia, the drive torque
// reaching it through the clutch, its tyre and its brakes.
inline VehicleModel::WheelSolve VehicleModel::SetUpWheel(std::size_t i, const Drivetrain& drive,
                                                         const WheelFrame& frame, const WheelGround& ground,
                                                         float drivenOmega, float footBrake, float handbrake,
                                                         float h) const {
  const WheelSpec& wheel = setup_.wheels[i];
  WheelSolve solve;
  solve.omega0 = wheels_[i].angularVelocity;
  solve.inertia = wheel.inertia;
  solve.h = h;
  solve.radius = wheel.radius;
  solve.vLong = frame.vLong;
  solve.vLat = frame.vLat;
  solve.load = loads_[i];
  solve.friction = ground.grounded ? ground.friction : 0.0F;

  const float share = driveShares_[i];
  if (share > 0 && drive.connected && clutchLocked_) {
    // A locked clutch: the wheel carries its share of the engine's inertia.
    solve.drive.scale = share * drive.ratio * drive.engineTorque * setup_.drivetrainEfficiency;
    solve.inertia += share * tuning_.engineInertia * drive.ratio * drive.ratio;
  } else if (share > 0 && drive.connected) {
    // A slipping clutch passes torque by how much faster the engine turns.
    const float others = drivenOmega - share * wheels_[i].angularVelocity;
    solve.drive.scale = share * drive.ratio * drive.capacity * setup_.drivetrainEfficiency;
    solve.drive.offset = (engineOmega_ - drive.ratio * others) / kClutchSlipBand;
    solve.drive.slope = drive.ratio * share / kClutchSlipBand;
  }
  solve.brake = std::max(footBrake + espBrake_[i], 0.0F) + handbrake;
  solve.peakGrip = setup_.tyre.grip;
  solve.Prepare(tyre_);
  return solve;
}

// Anti-lock and traction control both hold a slipping tyre at its best slip.
// `direction` is the way the tread slips: +1 spinning faster than the ground
// under it moves, −1 slower. When the wheel has slipped past the tyre's best
// slip that way, the spin that keeps it there and the brake torque that
// holds the wheel at that spin.
inline std::optional<VehicleModel::SlipHold> VehicleModel::HoldBestSlip(const WheelSolve& solve, float omega,
                                                                        float direction) const {
  const float reference = tyre_.ReferenceSpeed(solve.vLong);
  const float best = setup_.tyre.peakSlipRatio;
  const float slip = (omega * solve.radius - solve.vLong) / reference;
  if (!(slip * direction > best)) return std::nullopt;
  const float target = (solve.vLong + direction * best * reference) / solve.radius;
  return SlipHold{.omega = target, .brake = solve.BrakeHolding(target)};
}

// The wheel's spin at the end of the substep, after the aids, and the brake
// torque that was applied to it.
inline VehicleModel::WheelSpin VehicleModel::SpinWheel(std::size_t i, const WheelSolve& solve, const Drivetrain& drive,
                                                       float footBrake, float handbrake) {
  WheelSpin spin{.omega = solve.Solve(), .brake = solve.brake};
  WheelState& state = wheels_[i];
  state.absActive = false;
  if (tuning_.abs && footBrake > 0 && handbrake <= 0 && solve.load > 0 && std::fabs(solve.vLong) > kAbsMinSpeed) {
    // Ideal anti-lock: release the brake just enough to keep a locking tyre
    // at its best slip.
    const auto hold = HoldBestSlip(solve, spin.omega, -SignOf(solve.vLong));
    if (hold && hold->brake >= 0 && hold->brake < solve.brake) {
      spin.omega = hold->omega;
      state.absActive = true;
    }
  }
  if (tuning_.tcs && driveShares_[i] > 0 && drive.connected && solve.load > 0) {
    // Brake a spinning driven wheel back to the tyre's best slip; through
    // the differential its torque goes to the wheel that grips.
    const auto hold = HoldBestSlip(solve, spin.omega, SignOf(drive.ratio));
    if (hold && hold->brake > spin.brake) {
      spin.omega = hold->omega;
      spin.brake = hold->brake;
      spin.tcsBraking = true;
    }
  }
  return spin;
}

// The tyre and rolling forces of one wheel at its new spin, added to the
// body's force and yaw torque; the wheel's state for the rest of the game.
inline void VehicleModel::PushBody(std::size_t i, const WheelSolve& solve, const WheelFrame& frame,
                                   const WheelSpin& spin, const WheelGround& ground, bool last, BodyForces& body) {
  const WheelSpec& wheel = setup_.wheels[i];
  WheelState& state = wheels_[i];
  // The slip angle is a read-out: only the step's last substep works it out.
  const TyreForce tyre = solve.tyre.ForceAt(spin.omega * wheel.radius);
  const float rolling = -(setup_.tyre.rollingResistance + std::max(ground.rollingDrag, 0.0F)) * solve.load *
                        std::clamp(solve.vLong / kRollingResistanceSpeed, -1.0F, 1.0F);
  const float longitudinal = tyre.longitudinal + rolling;
  const b2Vec2 f = longitudinal * frame.heading + tyre.lateral * frame.right;
  body.force += f;
  body.torque += wheel.x * f.y - wheel.z * f.x;

  state.steerAngle = wheel.front ? steerAngle_ * engine::kRad2Deg : 0.0F;
  state.load = solve.load;
  state.slipRatio = tyre.slipRatio;
  if (last) state.slipAngle = std::atan2(solve.vLat, tyre_.ReferenceSpeed(solve.vLong));
  state.longitudinalForce = longitudinal;
  state.lateralForce = tyre.lateral;
  state.brakeTorque = spin.brake;
  state.grounded = ground.grounded;
}

// The engine follows the wheels through a locked clutch and turns on its own
// against the clutch's drag when it slips.
inline void VehicleModel::TurnEngine(const Drivetrain& drive, float drivenOmega, float h) {
  if (drive.connected && clutchLocked_) {
    engineOmega_ = drive.ratio * drivenOmega;
  } else {
    // Implicit in the clutch's slip, so a light engine on a strong clutch stays steady.
    const float inertia = std::max(tuning_.engineInertia, kMinEngineInertia);
    const float input = drive.ratio * drivenOmega;
    const float free = engineOmega_ + h * drive.engineTorque / inertia;
    if (drive.connected && drive.capacity > 0) {
      const float k = h * drive.capacity / (kClutchSlipBand * inertia);
      const float coupled = (free + k * input) / (1.0F + k);
      if (std::fabs(coupled - input) <= kClutchSlipBand)
        engineOmega_ = coupled;
      else
        engineOmega_ = free - h * drive.capacity * SignOf(coupled - input) / inertia;
    } else {
      engineOmega_ = free;
    }
    if (drive.connected && drive.clutch >= 1 && std::fabs(engineOmega_ - input) < kClutchLockBand &&
        input >= drive.idle) {
      clutchLocked_ = true;
      engineOmega_ = input;
    }
  }
  const float overRev = drive.redLine * (1.0F + setup_.engine.overRevRange);
  engineOmega_ = std::clamp(engineOmega_, drive.idle, overRev);
}

// The body's velocity after the tyres' forces and the air's drag, and the
// filtered acceleration the next substep's load transfer uses.
inline void VehicleModel::MoveBody(BodyForces body, float h, b2Vec2& v, float& w) {
  const float mass = std::max(tuning_.mass, 1.0F);
  const b2Vec2 drag = -0.5F * kAirDensity * setup_.dragArea * v.Length() * v;
  body.force += drag;
  v += (h / mass) * body.force;
  w += h * body.torque / YawInertia();
  const float filter = std::min(1.0F, h / kAccelerationFilterTime);
  accelForward_ += (body.force.y / mass - accelForward_) * filter;
  accelRight_ += (body.force.x / mass - accelRight_) * filter;
}

// While traction control brakes a wheel it eases the throttle off a little,
// and gives it back once no wheel spins.
inline void VehicleModel::UpdateTractionControl(bool braking, float h) {
  if (!tuning_.tcs) {
    tcsFactor_ = 1;
  } else if (braking) {
    tcsFactor_ = std::max(kTcsLeastThrottle, tcsFactor_ - kTcsCutRate * h);
  } else {
    tcsFactor_ = std::min(1.0F, tcsFactor_ + kTcsRestoreRate * h);
  }
}

void VehicleModel::RunSubstep(const Controls& controls, std::span<const WheelGround> ground, float h, bool last,
                              b2Vec2& v, float& w) {
  const std::size_t n = setup_.wheels.size();
  forwardSpeed_ = v.y;
  speed_ = v.Length();
  int groundedWheels = 0;
  for (std::size_t i = 0; i < n; ++i) groundedWheels += ground[i].grounded ? 1 : 0;

  ComputeLoads(ground);
  if (tuning_.driveMode == DriveMode::AWD) SplitDriveByLoad();

  float drivenOmega = 0;
  for (std::size_t i = 0; i < n; ++i) drivenOmega += driveShares_[i] * wheels_[i].angularVelocity;
  Drivetrain drive = ShiftGears(controls, v.y, h);

  // In reverse an automatic drives with the brake pedal and brakes with the throttle.
  float throttle = controls.throttle;
  float brake = controls.brake;
  if (tuning_.automaticGear && gearbox_.gear() == Gearbox::kReverse) std::swap(throttle, brake);

  UpdateSteering(controls.steer, v, w, h);
  UpdateBoost(controls, throttle, h);
  UpdateEsp(v, w, groundedWheels);
  const float applied = LimitThrottle(throttle, v.y);
  throttleApplied_ = applied;
  EngageClutch(drive, applied, drivenOmega);

  const float frontBrake = setup_.brakeFrontShare / static_cast<float>(std::max(frontWheels_, 1));
  const float rearBrake = (1.0F - setup_.brakeFrontShare) / static_cast<float>(std::max(rearWheels_, 1));
  const float sinSteer = std::sin(steerAngle_);
  const float cosSteer = std::cos(steerAngle_);
  BodyForces body;
  bool tcsBraking = false;
  // Every wheel is solved against the others' spins at the start of the
  // substep, not against those already solved: the wheels' order then
  // favours no side, and a left turn is the mirror of a right one.
  float drivenAfter = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const WheelSpec& wheel = setup_.wheels[i];
    const WheelFrame frame = FrameOf(wheel, v, w, sinSteer, cosSteer);
    const float footBrake = brake * tuning_.brakeTorque * (wheel.front ? frontBrake : rearBrake);
    const float handbrake = wheel.front ? 0.0F : controls.handbrake * setup_.handbrakeTorque;
    const WheelSolve solve = SetUpWheel(i, drive, frame, ground[i], drivenOmega, footBrake, handbrake, h);
    const WheelSpin spin = SpinWheel(i, solve, drive, footBrake, handbrake);
    tcsBraking = tcsBraking || spin.tcsBraking;
    drivenAfter += driveShares_[i] * spin.omega;
    wheels_[i].angularVelocity = spin.omega;
    PushBody(i, solve, frame, spin, ground[i], last, body);
  }

  TurnEngine(drive, drivenAfter, h);
  MoveBody(body, h, v, w);
  ApplySteeringHelper(v, w, groundedWheels, h);
  UpdateTractionControl(tcsBraking, h);
}
