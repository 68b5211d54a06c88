/*
 * Moves one car over a flat Box2D world without gravity in fixed 0.02 s steps and measures what it
 * does. In each step the vehicle model acts first and the world second, and the count of steps is
 * the clock, so results do not depend on real time. The straight-line measurements continue from
 * whatever state the car is in, so the order of calls matters. DriveLaps builds its own rig and
 * closes a loop around it: the position becomes a distance along the oval, that distance gives a
 * point to aim at and a target speed, and these become the next step's input.
 */
#include "tests/sim/VehicleTestRig.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kGravity = 9.81F;

}  // namespace

// The front wheels come first and the rear ones last. DriveLaps relies on that order when it takes
// the wheelbase from the first and last wheel, here 1.0 − (−1.5) = 2.5 m.
VehicleSpec TestHatchSpec() {
  return VehicleSpec{
      .wheels = {WheelSpec{.x = -0.72F, .z = 1.0F, .radius = 0.3F, .front = true},
                 WheelSpec{.x = 0.72F, .z = 1.0F, .radius = 0.3F, .front = true},
                 WheelSpec{.x = -0.72F, .z = -1.5F, .radius = 0.3F, .front = false},
                 WheelSpec{.x = 0.72F, .z = -1.5F, .radius = 0.3F, .front = false}},
      .engine = {.minRpm = 850, .peakTorqueRpm = 4000, .maxRpm = 6500, .torqueAtMaxRpm = 0.8F},
      .gearRatios = {3.6F, 2.4F, 1.7F, 1.3F, 1.05F},
      .reverseRatio = 3.4F,
      .dragArea = 0.7F,
  };
}

VehicleTuning TestHatchTuning() {
  return VehicleTuning{.maximumTorque = 140,
                       .maximumSpeed = 185,
                       .brakeTorque = 2600,
                       .finalRatio = 3.8F,
                       .driveMode = DriveMode::FWD,
                       .mass = 1000};
}

// SetAsBox takes half sizes, so the body is 1.7 m wide and 4 m long. The world owns the body;
// body_ only points at it. The model is attached last, once the body has its fixture.
VehicleTestRig::VehicleTestRig(const VehicleSpec& setup, const VehicleTuning& tuning) : model_(setup, tuning) {
  b2BodyDef def;
  def.type = b2_dynamicBody;
  body_ = world_.CreateBody(&def);
  b2PolygonShape box;
  box.SetAsBox(0.85F, 2.0F);
  body_->CreateFixture(&box, 1.0F);
  model_.Attach(body_);
}

// Box2D angles grow counter-clockwise, so the sign is turned to make a right turn positive: a body
// angle of −π/2 reads as +90. The value is not wrapped and keeps growing over successive laps.
float VehicleTestRig::headingDegrees() const { return -body_->GetAngle() * 180.0F / kPi; }

void VehicleTestRig::Step(const VehicleInput& input, int steps) {
  for (int i = 0; i < steps; ++i) {
    model_.Step(input, ground_, kPhysicsStep);
    world_.Step(kPhysicsStep, 8, 3);
    ++steps_;
  }
}

// The given ground counts for this step only; ground_ keeps its own values for later calls.
void VehicleTestRig::Step(const VehicleInput& input, std::span<const WheelGround> ground) {
  model_.Step(input, ground, kPhysicsStep);
  world_.Step(kPhysicsStep, 8, 3);
  ++steps_;
}

void VehicleTestRig::SetGroundFriction(float friction) {
  for (WheelGround& g : ground_) g.friction = friction;
}

// Timed from the call, not from the rig's creation, and checked after each step. The result is
// therefore a multiple of 0.02 s, and a car already fast enough takes at least one step.
std::optional<float> VehicleTestRig::TimeToSpeed(float kmh, float limitSeconds) {
  const float start = time();
  VehicleInput input;
  input.throttle = 1;
  while (time() - start < limitSeconds) {
    Step(input);
    if (model_.forwardSpeedKmh() >= kmh) return time() - start;
  }
  return std::nullopt;
}

float VehicleTestRig::TopSpeed(float seconds) {
  const float start = time();
  VehicleInput input;
  input.throttle = 1;
  float best = 0;
  while (time() - start < seconds) {
    Step(input);
    best = std::max(best, model_.forwardSpeedKmh());
  }
  return best;
}

// Measures the straight line between the two positions, not the path driven. At most 5000 steps,
// or 100 s, are taken, and a car already at 0.5 km/h or less gives 0.
float VehicleTestRig::StoppingDistance() {
  const b2Vec2 from = body_->GetPosition();
  VehicleInput input;
  input.brake = 1;
  // Stop at the standstill: holding the brake longer would select reverse.
  for (int i = 0; i < 5000 && model_.forwardSpeedKmh() > 0.5F; ++i) Step(input);
  return (body_->GetPosition() - from).Length();
}

// ---------------------------------------------------------------------------

float OvalTrack::length() const { return 2 * straight + 2 * kPi * radius; }

b2Vec2 OvalTrack::PointAt(float along) const {
  float s = std::fmod(along, length());
  // fmod keeps the sign of its argument, so −10 has to be moved to 10 m before the end of the lap.
  if (s < 0) s += length();
  const float arc = kPi * radius;
  if (s < straight) return {-radius, s};
  s -= straight;
  if (s < arc) {
    const float a = s / radius;
    return {-radius * std::cos(a), straight + radius * std::sin(a)};
  }
  s -= arc;
  if (s < straight) return {radius, straight - s};
  s -= straight;
  const float a = s / radius;
  return {radius * std::cos(a), -radius * std::sin(a)};
}

// The inverse of PointAt for points on the line. The y coordinate picks the region: between 0 and
// straight lies a straight, above it the far curve, below 0 the near curve.
void OvalTrack::Locate(b2Vec2 p, float& along, float& offLine) const {
  const float arc = kPi * radius;
  if (p.y >= 0 && p.y <= straight) {
    // Beside a straight: the nearer one.
    if (p.x < 0) {
      along = p.y;
      offLine = std::fabs(p.x + radius);
    } else {
      along = straight + arc + (straight - p.y);
      offLine = std::fabs(p.x - radius);
    }
    return;
  }
  if (p.y > straight) {
    // Measured from the far curve's centre. On the default oval (0, 455) gives a quarter turn, so
    // 478.5 m along and 5 m off the line.
    const b2Vec2 d(p.x, p.y - straight);
    const float a = std::atan2(d.y, -d.x);  // 0 at the start of the curve, π at its end
    along = straight + std::clamp(a, 0.0F, kPi) * radius;
    offLine = std::fabs(d.Length() - radius);
    return;
  }
  // Zero where the right straight ends and π at the lap's start, so `along` rises towards length()
  // and drops to 0 across the line. DriveLaps allows for that jump.
  const float a = std::atan2(-p.y, p.x);
  along = 2 * straight + arc + std::clamp(a, 0.0F, kPi) * radius;
  offLine = std::fabs(p.Length() - radius);
}

float OvalTrack::DistanceToCurve(float along) const {
  float s = std::fmod(along, length());
  if (s < 0) s += length();
  const float arc = kPi * radius;
  if (s < straight) return straight - s;
  if (s < straight + arc) return 0;
  if (s < 2 * straight + arc) return 2 * straight + arc - s;
  return 0;
}

std::optional<LapResult> DriveLaps(const CarTemplate& car, const OvalTrack& track, float maxOffLine) {
  return DriveLaps(car.vehicle, car.tuning, track, maxOffLine);
}

std::optional<LapResult> DriveLaps(const VehicleSpec& setup, const VehicleTuning& tuning, const OvalTrack& track,
                                   float maxOffLine) {
  VehicleTestRig rig(setup, tuning);
  // Placed on the start of the first straight at angle 0, which faces along it.
  rig.body()->SetTransform(b2Vec2(-track.radius, 0), 0);
  VehicleModel& model = rig.model();
  const VehicleTuning& t = model.tuning();

  // What the driver knows of the car: how hard it can brake and how fast
  // the curves can be taken.
  const float grip = setup.tyre.grip * kGravity;
  const float radius = setup.wheels.empty() ? 0.3F : setup.wheels.front().radius;
  // The lower of what the tyres and the brakes can give, with 15% in hand. For the test hatch the
  // brakes give 2600 / (0.3 × 1000) = 8.67 m/s², or 7.4 after the margin.
  const float braking = 0.85F * std::min(grip, t.brakeTorque / (radius * t.mass));
  // From v² / radius = 0.85 × grip: with a grip of 1 and a 50 m curve, about 20.4 m/s.
  const float cornerSpeed = std::sqrt(0.85F * grip * track.radius);

  const float lap = track.length();
  float travelled = 0;
  float previous = 0;
  // Negative until the first lap is complete, which marks the timing as not started.
  float timedStart = -1;
  LapResult result;
  const float limit = 600;
  while (rig.time() < limit) {
    float along = 0;
    float offLine = 0;
    const b2Vec2 p = rig.body()->GetPosition();
    track.Locate(p, along, offLine);
    float delta = along - previous;
    // Crossing the line makes `along` jump by almost a lap. On a 1114 m lap, going from 1113 to 1
    // gives −1112, corrected to +2. The opposite case keeps a car rolling back over the line from
    // gaining a lap.
    if (delta < -lap / 2) delta += lap;
    if (delta > lap / 2) delta -= lap;
    const float before = travelled;
    travelled += delta;
    previous = along;
    // The moment the line was crossed, between the last two steps.
    const auto crossing = [&](float mark) {
      // If the mark lay 0.1 m into a 0.4 m step, the fraction is 0.25 and the crossing was 0.015 s
      // ago. This lets lap times resolve less than one step.
      const float fraction = delta > 0 ? (mark - before) / delta : 1.0F;
      return rig.time() - kPhysicsStep * (1.0F - fraction);
    };
    // Tested before timing can start below, so the warm-up lap leaves no trace in the result. The
    // limit on distance from the line applies to both laps.
    if (timedStart >= 0) {
      result.worstOffLine = std::max(result.worstOffLine, offLine);
      result.topSpeed = std::max(result.topSpeed, model.forwardSpeedKmh());
    }
    if (offLine > maxOffLine) return std::nullopt;
    if (timedStart < 0 && travelled >= lap) timedStart = crossing(lap);
    if (travelled >= 2 * lap) {
      result.lapTime = crossing(2 * lap) - timedStart;
      return result;
    }

    const float speed = model.speedKmh() / 3.6F;
    // Looks 0.6 s ahead but never under 6 m, the figure that rules below 10 m/s.
    const float lookahead = std::max(6.0F, 0.6F * speed);
    const b2Vec2 aim = track.PointAt(along + lookahead) - p;
    const float aimHeading = std::atan2(aim.x, aim.y);
    float error = aimHeading - rig.headingDegrees() * kPi / 180.0F;
    // Brings the difference into −π to π so the car turns the short way: aiming at 10° while
    // heading 350° gives +20° and not −340°.
    error = std::remainder(error, 2 * kPi);
    const float wheelbase = setup.wheels.front().z - setup.wheels.back().z;
    // The pure pursuit formula: with a 2.5 m wheelbase, an error of 0.1 rad and a point 12 m away,
    // the wheels turn about 2.4°.
    const float wanted = std::atan(2 * wheelbase * std::sin(error) / aim.Length());

    const float toCurve = track.DistanceToCurve(along);
    // The highest speed from which braking still reaches cornerSpeed at the curve: for 20 m/s, 7
    // m/s² and 100 m to go, √(400 + 1400) = 42.4 m/s.
    const float target = toCurve <= 0 ? cornerSpeed : std::sqrt(cornerSpeed * cornerSpeed + 2 * braking * toCurve);
    VehicleInput input;
    // The input is a fraction of the model's current steering limit in degrees. The floor of 0.1
    // prevents a division by zero.
    input.steer = std::clamp(wanted * 180.0F / kPi / std::max(model.SteerLimit(), 0.1F), -1.0F, 1.0F);
    if (speed < target - 0.5F) {
      input.throttle = 1;
    } else if (speed > target + 0.5F) {
      // Braking grows with the excess: 1.5 m/s over the target gives half brake, 3 m/s or more
      // full brake. Within 0.5 m/s of the target a light throttle holds the speed.
      input.brake = std::clamp((speed - target) / 3.0F, 0.3F, 1.0F);
    } else {
      input.throttle = 0.35F;
    }
    rig.Step(input);
  }
  return std::nullopt;
}
