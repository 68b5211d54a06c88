#include "kit/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/Body.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "kit/DRV_CarControllerV3.h"
#include "kit/DRV_SceneManager.h"
#include "kit/InputMixer.h"
#include "sim/TrackSpeedProfile.h"
#include "sim/VehicleModel.h"

namespace {

// How much of the car's grip, pull and brakes the driver plans on.
constexpr double kGripShare = 0.85;
constexpr double kBrakeShare = 0.8;
constexpr double kPullShareOfGrip = 0.5;
// How hard the steering works against a yaw rate that is not the one the
// driver steers for, as a fraction of the difference in path curvature. A
// car on the edge of its grip (braking into a bend, a rear-driven car
// lifting) turns faster or slower than its wheels ask; without this the
// driver's corrections come late and swing it off the road.
constexpr double kYawDamping = 1.5;
// Below this speed (m/s) the yaw rate says little about the path.
constexpr double kYawDampingMinSpeed = 5.0;

double ToRadians(double deg) { return deg * std::numbers::pi / 180.0; }
double ToDegrees(double rad) { return rad * 180.0 / std::numbers::pi; }

}  // namespace

bool Autopilot::Drive(std::shared_ptr<const TrackGeometry> track, std::size_t layout, int direction) {
  Off();
  DRV_CarControllerV3* target = car ? car.get() : DRV_SceneManager::Instance().player();
  if (target == nullptr) {
    engine::Log::Error("[Autopilot] there is no car to drive", this);
    return false;
  }
  if (track == nullptr || layout >= track->layouts().size()) {
    engine::Log::Error("[Autopilot] the circuit has no layout " + std::to_string(layout), this);
    return false;
  }
  track_ = std::move(track);
  AutopilotTuning tuning = TuningFor(*target);
  if (edgeMargin) tuning.edgeMargin = *edgeMargin;
  driver_ = std::make_unique<AutopilotDriver>(*track_, layout, direction == 2 ? 2 : 1, tuning);
  driven_ = target;
  return true;
}

void Autopilot::Off() {
  driver_.reset();
  track_.reset();
  driven_ = nullptr;
  decided_ = {};
  InputMixer::current().Release(InputSource::Autopilot);
}

AutopilotTuning Autopilot::TuningFor(const DRV_CarControllerV3& car) {
  AutopilotTuning tuning;
  const VehicleModel* model = car.model();
  if (model == nullptr) return tuning;
  const VehicleSpec& setup = model->setup();
  constexpr double g = TrackSpeedProfile::kGravity;
  // The controller's own figures: what the garage changed counts.
  const double mass = std::max(1.0F, car.rigidbody() != nullptr ? car.rigidbody()->mass() : model->tuning().mass);
  tuning.grip = kGripShare * setup.tyre.grip;
  tuning.topSpeed = std::max(1.0F, car.maxspeed) / 3.6;
  double front = 0;
  double rear = 0;
  double radius = 0;
  for (const WheelSpec& wheel : setup.wheels) {
    front = std::max<double>(front, wheel.z);
    rear = std::min<double>(rear, wheel.z);
    radius = std::max<double>(radius, wheel.radius);
  }
  if (front - rear > 0.5) tuning.wheelbase = front - rear;
  if (!(radius > 0)) radius = 0.3;
  // Brakes and engine as far as the tyres can pass them on to the road.
  tuning.brakingDecel = kBrakeShare * std::min(car.brakeTorque / (radius * mass), tuning.grip * g);
  const double firstGear = setup.gearRatios.empty() ? 3.0 : setup.gearRatios.front();
  const double pull =
      std::max(0.0F, car.maxEngineTorque) * firstGear * car.finalRatio * setup.drivetrainEfficiency / (radius * mass);
  tuning.acceleration = std::clamp(pull, 1.0, kPullShareOfGrip * tuning.grip * g);
  tuning.maxSteerAngle = setup.maxSteerAngle;
  return tuning;
}

void Autopilot::Decide(DRV_CarControllerV3& driven) {
  const engine::Vector3 position = driven.transform().position();
  const engine::Vector3 forward = driven.transform().forward();
  const double heading = ToDegrees(std::atan2(forward.x, forward.z));
  const double speed = driven.speed() / 3.6;
  const AutopilotCommand command = driver_->drive({position.x, position.z}, heading, speed);

  // The driver asks for a road-wheel angle, corrected by how the car
  // actually turns.
  const AutopilotTuning& tuning = driver_->tuning();
  double wheel = command.steer * ToRadians(tuning.maxSteerAngle);
  const engine::Body* body = driven.rigidbody();
  if (body != nullptr && speed > kYawDampingMinSpeed) {
    const double wanted = std::tan(wheel) / tuning.wheelbase;
    const double turning = body->angularVelocity().y / speed;
    wheel += std::atan(tuning.wheelbase * kYawDamping * (wanted - turning));
  }
  // How far full steering turns the wheels depends on the speed.
  double steer = command.steer;
  if (const VehicleModel* model = driven.model(); model != nullptr && model->SteerLimit() > 0) {
    steer = ToDegrees(wheel) / model->SteerLimit();
  }
  decided_ = {};
  decided_.SetInput(static_cast<float>(command.throttle), static_cast<float>(command.brake),
                    static_cast<float>(std::clamp(steer, -1.0, 1.0)));
}

bool Autopilot::CarStillThere() {
  if (driver_ == nullptr) return false;
  if (driven_) return true;
  // The car is gone (destroyed with its scene): nothing left to drive.
  Off();
  return false;
}

void Autopilot::PhysicsStep() {
  if (!CarStillThere()) return;
  Decide(*driven_);
  InputMixer::current().Write(InputSource::Autopilot, decided_);
}

void Autopilot::Tick() {
  // Written every frame too, so the record stays live in frames without a
  // physics step.
  if (CarStillThere()) InputMixer::current().Write(InputSource::Autopilot, decided_);
}

void Autopilot::Hidden() { InputMixer::current().Release(InputSource::Autopilot); }
