#include "app/ConsoleDriver.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "kit/DRV_CarControllerV3.h"
#include "kit/DRV_InputManager.h"
#include "kit/TrackSpeedProfile.h"
#include "kit/VehicleModel.h"

ConsoleDriver& ConsoleDriver::Of(engine::Engine& engine) {
  for (ConsoleDriver* driver : engine.FindObjectsOfType<ConsoleDriver>(true)) return *driver;
  return engine.CreateObject(kObjectName).AddComponent<ConsoleDriver>();
}

void ConsoleDriver::Hold(const DRV_Inputs& inputs) {
  Off();
  held_ = inputs;
}

void ConsoleDriver::Autopilot(std::shared_ptr<const TrackGeometry> track, std::size_t layout, int direction,
                              DRV_CarControllerV3& car) {
  Off();
  track_ = std::move(track);
  autopilot_ = std::make_unique<AutopilotDriver>(*track_, layout, direction, TuningFor(car));
  car_ = &car;
}

void ConsoleDriver::Off() {
  held_.reset();
  autopilot_.reset();
  track_.reset();
  car_ = nullptr;
  decided_ = {};
  DRV_InputManager& inputs = DRV_InputManager::current();
  inputs.Release(DRV_InputSource::Script);
  inputs.Release(DRV_InputSource::Autopilot);
}

AutopilotTuning ConsoleDriver::TuningFor(const DRV_CarControllerV3& car) {
  AutopilotTuning tuning;
  const VehicleModel* model = car.model();
  if (model == nullptr) return tuning;
  const VehicleSpec& spec = model->spec();
  const VehicleTuning& set = model->tuning();
  constexpr double g = TrackSpeedProfile::kGravity;
  tuning.grip = 0.85 * spec.tyre.grip;
  tuning.topSpeed = set.maximumSpeed / 3.6;
  double front = 0;
  double rear = 0;
  double radius = 0.3;
  for (const WheelSpec& wheel : spec.wheels) {
    front = std::max<double>(front, wheel.z);
    rear = std::min<double>(rear, wheel.z);
    radius = wheel.radius;
  }
  if (front - rear > 0.5) tuning.wheelbase = front - rear;
  const double mass = std::max(1.0F, set.mass);
  // Brakes and engine as far as the tyres can pass them on.
  tuning.brakingDecel = 0.8 * std::min(set.brakeTorque / (radius * mass), tuning.grip * g);
  const double firstGear = spec.gearRatios.empty() ? 3.0 : spec.gearRatios.front();
  const double pull = set.maximumTorque * firstGear * set.finalRatio * spec.drivetrainEfficiency / (radius * mass);
  tuning.acceleration = std::clamp(pull, 1.0, 0.5 * tuning.grip * g);
  tuning.maxSteerAngle = spec.maxSteerAngle;
  return tuning;
}

void ConsoleDriver::Decide() {
  DRV_CarControllerV3* car = car_.get();
  if (autopilot_ == nullptr || car == nullptr) return;
  const engine::Vector3 position = car->transform().position();
  const engine::Vector3 forward = car->transform().forward();
  const double heading = std::atan2(forward.x, forward.z) * 180.0 / std::numbers::pi;
  const AutopilotCommand command = autopilot_->drive({position.x, position.z}, heading, car->speed() / 3.6);
  // The driver asks for a road-wheel angle; how far full steering turns the
  // wheels depends on the speed.
  double steer = command.steer;
  if (const VehicleModel* model = car->model(); model != nullptr && model->SteerLimit() > 0) {
    steer = command.steer * autopilot_->tuning().maxSteerAngle / model->SteerLimit();
  }
  decided_ = {};
  decided_.SetInput(static_cast<float>(command.throttle), static_cast<float>(command.brake),
                    static_cast<float>(std::clamp(steer, -1.0, 1.0)));
}

void ConsoleDriver::FixedUpdate() {
  Decide();
  if (autopilot_ != nullptr) DRV_InputManager::current().Write(DRV_InputSource::Autopilot, decided_);
}

void ConsoleDriver::Update() {
  // Written every frame, so the record stays live whether or not this frame
  // had a physics step.
  DRV_InputManager& inputs = DRV_InputManager::current();
  if (held_) inputs.Write(DRV_InputSource::Script, *held_);
  if (autopilot_ != nullptr) inputs.Write(DRV_InputSource::Autopilot, decided_);
}

void ConsoleDriver::OnDisable() {
  DRV_InputManager& inputs = DRV_InputManager::current();
  inputs.Release(DRV_InputSource::Script);
  inputs.Release(DRV_InputSource::Autopilot);
}
