/*
 * Switches the script's control of the car between a fixed input record and the autopilot
 * component on the same object. Hold and Autopilot both call Off first, so the two are not active
 * together. Held controls reach the car through Update, which rewrites them each frame.
 */
#include "app/ConsoleDriver.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "kit/DRV_Autopilot.h"
#include "kit/DRV_CarControllerV3.h"
#include "kit/DRV_InputManager.h"

ConsoleDriver& ConsoleDriver::Of(engine::Engine& engine) {
  for (ConsoleDriver* driver : engine.FindObjectsOfType<ConsoleDriver>(true)) return *driver;
  engine::GameObject& object = engine.CreateObject(kObjectName);
  // Autopilot, Off and autopilotOn find this component with GetComponent, so it has to sit on the
  // driver's own object.
  object.AddComponent<DRV_Autopilot>();
  return object.AddComponent<ConsoleDriver>();
}

void ConsoleDriver::Hold(const DRV_Inputs& inputs) {
  Off();
  held_ = inputs;
}

bool ConsoleDriver::Autopilot(std::shared_ptr<const TrackGeometry> track, std::size_t layout, int direction,
                              DRV_CarControllerV3& car) {
  Off();
  auto* autopilot = GetComponent<DRV_Autopilot>();
  // By now Off has run, so a refusal leaves the earlier controls released.
  if (autopilot == nullptr) return false;
  autopilot->car = &car;
  return autopilot->Drive(std::move(track), layout, direction);
}

void ConsoleDriver::Off() {
  held_.reset();
  DRV_InputManager::current().Release(DRV_InputSource::Script);
  if (auto* autopilot = GetComponent<DRV_Autopilot>()) autopilot->Off();
}

bool ConsoleDriver::autopilotOn() const {
  const auto* autopilot = GetComponent<DRV_Autopilot>();
  return autopilot != nullptr && autopilot->driving();
}

void ConsoleDriver::Update() {
  // Written every frame, so the record stays live whether or not this frame
  // had a physics step.
  if (held_) DRV_InputManager::current().Write(DRV_InputSource::Script, *held_);
}

// Only the written record is released; held_ keeps its value, and a later Update writes it again.
void ConsoleDriver::OnDisable() { DRV_InputManager::current().Release(DRV_InputSource::Script); }
