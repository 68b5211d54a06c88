#pragma once
// A flat, empty Box2D world with one car in it and the few drives the simulation's
// tests measure: a standing start, a stop, and laps of an oval driven by a
// simple deterministic driver.

#include <box2d/box2d.h>

#include <array>
#include <optional>
#include <span>

#include "content/CarCatalogue.h"
#include "sim/VehicleModel.h"

inline constexpr float kPhysicsStep = 0.02F;

// A plain 1000 kg front-wheel-drive hatchback built in code, so the model's
// behaviour tests do not move when the catalogue is retuned.
VehicleSpec TestHatchSpec();
VehicleTuning TestHatchTuning();

class VehicleTestRig {
 public:
  VehicleTestRig(const VehicleSpec& setup, const VehicleTuning& tuning);
  explicit VehicleTestRig(const CarTemplate& car) : VehicleTestRig(car.vehicle, car.tuning) {}

  VehicleModel& model() { return model_; }
  [[nodiscard]] b2Body* body() const { return body_; }
  [[nodiscard]] float time() const { return static_cast<float>(steps_) * kPhysicsStep; }
  [[nodiscard]] float headingDegrees() const;

  void Step(const VehicleInput& input, int steps = 1);
  // One step on the given ground instead of the rig's own.
  void Step(const VehicleInput& input, std::span<const WheelGround> ground);
  // Every wheel on a surface of this friction from now on.
  void SetGroundFriction(float friction);

  // Full throttle from where the car is until `kmh`; the time taken, or none
  // within `limitSeconds`.
  std::optional<float> TimeToSpeed(float kmh, float limitSeconds);
  // Full throttle for `seconds`; the highest forward speed reached, km/h.
  float TopSpeed(float seconds);
  // Full brake from the current speed to a standstill; metres travelled.
  float StoppingDistance();

 private:
  b2World world_{b2Vec2(0, 0)};
  b2Body* body_ = nullptr;
  VehicleModel model_;
  std::array<WheelGround, 4> ground_{};
  long steps_ = 0;
};

// A closed oval driven clockwise (turning right): two straights of `straight`
// metres joined by half circles of `radius` metres. The lap starts at the
// beginning of the first straight, which heads along +z.
struct OvalTrack {
  float straight = 400;
  float radius = 50;

  [[nodiscard]] float length() const;
  // Distance along the lap of the point closest to `p`, and how far off the
  // centre line `p` is.
  void Locate(b2Vec2 p, float& along, float& offLine) const;
  [[nodiscard]] b2Vec2 PointAt(float along) const;
  // Distance from `along` to the next half circle (0 inside one).
  [[nodiscard]] float DistanceToCurve(float along) const;
};

struct LapResult {
  float lapTime = 0;       // seconds for the timed lap
  float topSpeed = 0;      // km/h over the timed lap
  float worstOffLine = 0;  // metres
};

// A driver who knows the car's brakes and grip: full throttle until the
// braking point for the next curve, through the curves at the speed the
// tyres hold, following the centre line by pure pursuit. One lap from a
// standing start to get going, then one timed lap; none when the car left
// the road (more than `maxOffLine` metres off the line) or took too long.
std::optional<LapResult> DriveLaps(const CarTemplate& car, const OvalTrack& track, float maxOffLine = 8.0F);
std::optional<LapResult> DriveLaps(const VehicleSpec& setup, const VehicleTuning& tuning, const OvalTrack& track,
                                   float maxOffLine = 8.0F);
