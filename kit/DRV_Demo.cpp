/*
 * Applies a settings choice and writes it to the preference store, where Wake reads the speed unit
 * back. Range checks guard the enum casts only, so a reader of the store must expect numbers
 * outside the valid choices.
 */
#include "kit/DRV_Demo.h"

#include "engine/AudioListener.h"
#include "engine/Engine.h"
#include "engine/GraphicsQuality.h"
#include "engine/Platform.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "kit/KitSettings.h"
#include "progress/SaveKeys.h"

engine::Event<> DRV_Demo::VibrationPrefsChanged;

namespace {

engine::Prefs& Store() { return engine::Engine::current().prefs(); }

}  // namespace

// Any stored number other than 0 is labelled as mph, while setUnits keeps the number as stored.
void DRV_Demo::Wake() {
  setUnits = Store().GetInt(SaveKeys::kSetUnits, 0);
  ShowUnit(setUnits != 0 ? 1 : 0);
}

void DRV_Demo::ShowUnit(int index) {
  if (engine::Text* label = velocimetroUnit.get()) label->text = index == 1 ? "mph" : "km/h";
}

// Only 0 to 3 may be cast to TouchSteering; with any other index the kit keeps its present
// steering.
void DRV_Demo::SetMobileController(int index) {
  if (index >= 0 && index <= 3) KitSettings::current().mobileController = static_cast<TouchSteering>(index);
  Store().SetInt(SaveKeys::kSetMobileController, index);
}

void DRV_Demo::SetUnits(int index) {
  if (index == 0 || index == 1) {
    KitSettings::current().units = static_cast<SpeedUnits>(index);
    ShowUnit(index);
  }
  Store().SetInt(SaveKeys::kSetUnits, index);
}

void DRV_Demo::SetMedidaTorque(int index) {
  if (index == 0 || index == 1) KitSettings::current().torqueunits = static_cast<TorqueUnits>(index);
  Store().SetInt(SaveKeys::kSetTorqueUnits, index);
}

// One slider value drives both the touch buttons and the gyro, so the two cannot differ after this
// call.
void DRV_Demo::ChangeSensitivity(float value) {
  KitSettings& settings = KitSettings::current();
  settings.UIButtonSensitivity = value;
  settings.gyroSensitivity = value;
  Store().SetFloat(SaveKeys::kSensitivity, value);
}

void DRV_Demo::ChangeVolume(float value) {
  engine::AudioListener::setVolume(value);
  Store().SetFloat(SaveKeys::kVolume, value);
}

void DRV_Demo::SetQuality(int index) {
  engine::GraphicsQuality::SetLevel(index, true);
  // A level the engine does not have (a restored save from another build)
  // is stored as the level really in use.
  Store().SetInt(SaveKeys::kQuality, engine::GraphicsQuality::level());
}

void DRV_Demo::SetFps(int index) {
  engine::Platform::setTargetFrameRate(FrameRateFor(index));
  Store().SetInt(SaveKeys::kFps, index);
}

void DRV_Demo::SetVibration(int index) {
  engine::Prefs& prefs = Store();
  prefs.SetInt(SaveKeys::kVibration, index);
  prefs.Save();
  // Raised last: a listener that reads the store during the event must find the new index.
  VibrationPrefsChanged.Raise();
}

// The number is the time scale itself: 0 freezes game time and 1 runs it at normal speed. Sound is
// paused first in either case, so only 1 ends with it playing.
void DRV_Demo::pause(int value) {
  engine::Time::setScale(static_cast<float>(value));
  engine::AudioListener::setPause(true);
  if (value == 1) engine::AudioListener::setPause(false);
}

void DRV_Demo::RestartScene() { engine::Scenes::Load(engine::Scenes::current().buildIndex); }

void DRV_Demo::Quit() { engine::Platform::Quit(); }
