/*
 * Drives the player's car for the console, by held controls or by the autopilot. Hold and HandOver
 * both call Off first, so the two never compete for the wheel. Held controls reach the car through
 * Tick, which writes them to the input mixer.
 */
#include "app/ConsoleDriver.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "kit/Autopilot.h"
#include "kit/DRV_CarControllerV3.h"
#include "kit/InputMixer.h"

ConsoleDriver& ConsoleDriver::Of(engine::Engine& engine) {
  for (ConsoleDriver* driver : engine.FindAllInScene<ConsoleDriver>(true)) return *driver;
  // The autopilot goes on the same object because the methods below look for it there with Find.
  engine::SceneObject& object = engine.CreateObject(kObjectName);
  object.Add<Autopilot>();
  return object.Add<ConsoleDriver>();
}

void ConsoleDriver::Hold(const DRV_Inputs& inputs) {
  Off();
  held_ = inputs;
}

bool ConsoleDriver::HandOver(std::shared_ptr<const TrackGeometry> track, std::size_t layout, int direction,
                             std::optional<double> edgeMargin, DRV_CarControllerV3& car) {
  // Comes before the checks, so a failed handover also leaves the earlier controls released.
  Off();
  auto* autopilot = Find<Autopilot>();
  if (autopilot == nullptr) return false;
  autopilot->car = &car;
  autopilot->edgeMargin = edgeMargin;
  return autopilot->Drive(std::move(track), layout, direction);
}

void ConsoleDriver::Off() {
  held_.reset();
  InputMixer::current().Release(InputSource::Script);
  if (auto* autopilot = Find<Autopilot>()) autopilot->Off();
}

bool ConsoleDriver::autopilotOn() const {
  const auto* autopilot = Find<Autopilot>();
  return autopilot != nullptr && autopilot->driving();
}

void ConsoleDriver::Tick() {
  // Written every frame, so the record stays live whether or not this frame
  // had a physics step.
  if (held_) InputMixer::current().Write(InputSource::Script, *held_);
}

// held_ is kept, so later Ticks write the same controls again.
void ConsoleDriver::Hidden() { InputMixer::current().Release(InputSource::Script); }
