/*
 * Carries values both ways between the menu's controls and the player's car. A control's handler
 * looks the car up afresh and passes it, with the new value, to DRV_Customization, so a change of
 * car takes effect at the next control moved. CheckUIs runs the other way and reads the car's
 * fields into the controls. LoadStats and ResetStats therefore change the car first and refresh
 * the controls after it. The automatic gearbox is the exception: it lives in KitSettings, not on a
 * car.
 */
#include "kit/DRV_CustomizerExample.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "content/CarCatalogue.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/SceneObject.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "kit/CustomizerServices.h"
#include "kit/DRV.h"
#include "kit/DRV_CarControllerV3.h"
#include "kit/DRV_Customization.h"
#include "kit/DRV_SceneManager.h"
#include "kit/KitSettings.h"
#include "kit/PrefsExtension.h"
#include "progress/SaveKeys.h"

namespace {

using C = DRV_Customization;

// The drop-down's rows, in the kit's order of modes.
constexpr DriveMode kModes[] = {DriveMode::FWD, DriveMode::RWD, DriveMode::AWD, DriveMode::BIASED};

// The three Show overloads skip a control that is not bound or is gone, so a menu may leave some
// of its controls out.
void Show(engine::Ref<engine::Slider>& slider, float value) {
  if (engine::Slider* s = slider.get()) s->SetValueQuietly(value);
}
void Show(engine::Ref<engine::Toggle>& toggle, bool on) {
  if (engine::Toggle* t = toggle.get()) t->SetOnQuietly(on);
}
void Show(engine::Ref<engine::InputField>& field, float value) {
  if (engine::InputField* f = field.get()) f->SetTextQuietly(DRV_CustomizerExample::FloatText(value));
}

// Accepts the text only when all of it, after leading spaces, is one finite number. Empty text,
// "12 km", "2,5" and a leading plus sign give none, and so does a number too large for a float.
// The finite test is needed because from_chars also reads "inf" and "nan".
std::optional<float> ParseNumber(const std::string& text) {
  float value = 0;
  const char* begin = text.data();
  const char* end = begin + text.size();
  while (begin != end && *begin == ' ') ++begin;
  const auto [stop, error] = std::from_chars(begin, end, value);
  if (error != std::errc{} || stop != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

// One wheel speaks for its axle: wheel 0 for the front and wheel 2 for the rear, so a difference
// between the two sides never shows in the menu. A car without that wheel reads as 0. The member
// pointer chooses which figure is read.
float FrontLeft(const DRV_CarControllerV3& car, float DRV_WheelCollider::*field) {
  const DRV_WheelCollider* w = car.wheels.empty() ? nullptr : car.wheels[0].get();
  return w != nullptr ? w->*field : 0.0F;
}
float RearLeft(const DRV_CarControllerV3& car, float DRV_WheelCollider::*field) {
  const DRV_WheelCollider* w = car.wheels.size() > 2 ? car.wheels[2].get() : nullptr;
  return w != nullptr ? w->*field : 0.0F;
}

}  // namespace

DRV_CarControllerV3* DRV_CustomizerExample::PlayersCar() { return DRV_SceneManager::Instance().player(); }

// to_chars writes no terminating zero, so the string is cut at the returned end. The shortest form
// may be an exponent: 100000 becomes "1e+05", which ParseNumber reads back.
std::string DRV_CustomizerExample::FloatText(float value) {
  char buffer[32];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return error == std::errc{} ? std::string(buffer, end) : std::string("0");
}

void DRV_CustomizerExample::SaveStats() { C::SaveStats(PlayersCar()); }
void DRV_CustomizerExample::SaveSuspensao() { C::SaveSuspensao(PlayersCar()); }

void DRV_CustomizerExample::LoadStats() {
  C::LoadStats(PlayersCar());
  CheckUIs();
}

// The template is chosen by the index of the car on show while the tuning goes to the player's
// car, so the two must be the same car when this is called. With no car on show, template 0 is
// used. An index outside the list, or an empty list, logs the error and leaves the car and the
// controls alone.
void DRV_CustomizerExample::ResetStats() {
  DRV_CarControllerV3* car = PlayersCar();
  if (!C::CheckVehicle(car)) return;
  const std::vector<CarTemplate>& templates = DRV::CarTemplates();
  const int index = CustomizerServices::Current().ShownCarIndex().value_or(0);
  if (index < 0 || static_cast<std::size_t>(index) >= templates.size()) {
    engine::Log::Error("Vehicle is missing!", this);
    return;
  }
  C::ResetStats(car, templates[static_cast<std::size_t>(index)]);
  CheckUIs();
}

// The store decides: an extra saved as on stays on, while a missing key reads as false and the
// extra is switched off. The car is checked first because Key needs a real object.
void DRV_CustomizerExample::Undo(std::string_view suffix, void (*off)(DRV_CarControllerV3*, bool)) {
  DRV_CarControllerV3* car = PlayersCar();
  if (!C::CheckVehicle(car)) return;
  if (!PrefsExtension::GetBool(C::Key(*car, suffix), false)) off(car, false);
}
void DRV_CustomizerExample::voltarNos() { Undo(SaveKeys::kNOSSuffix, &C::SetNOS); }
void DRV_CustomizerExample::voltarTurbo() { Undo(SaveKeys::kTurboSuffix, &C::SetTurbo); }
void DRV_CustomizerExample::voltarExhaust() { Undo(SaveKeys::kExhaustFlameSuffix, &C::SetUseExhaustFlame); }

// Sets the kit's shared setting directly, so it works with no car present and nothing is stored
// here.
void DRV_CustomizerExample::DrvTransmission(bool on) { KitSettings::current().useAutomaticGear = on; }

void DRV_CustomizerExample::CheckUIs() {
  DRV_CarControllerV3* car = PlayersCar();
  if (!C::CheckVehicle(car)) return;
  const DRV_CarControllerV3& c = *car;
  Show(frontCamber, FrontLeft(c, &DRV_WheelCollider::camber));
  Show(rearCamber, RearLeft(c, &DRV_WheelCollider::camber));
  Show(frontSuspensionDistance, FrontLeft(c, &DRV_WheelCollider::suspensionDistance));
  Show(rearSuspensionDistance, RearLeft(c, &DRV_WheelCollider::suspensionDistance));
  Show(frontSuspensionDamper, FrontLeft(c, &DRV_WheelCollider::damper));
  Show(rearSuspensionDamper, RearLeft(c, &DRV_WheelCollider::damper));
  Show(frontSuspensionSpring, FrontLeft(c, &DRV_WheelCollider::spring));
  Show(rearSuspensionSpring, RearLeft(c, &DRV_WheelCollider::spring));
  Show(gearShiftingThreshold, c.gearShiftingThreshold);
  // The clutch slider shows the car's clutchInertia; there is no field called threshold to read.
  Show(clutchThreshold, c.clutchInertia);
  Show(TCS, c.TCS);
  Show(ABS, c.ABS);
  Show(ESP, c.ESP);
  Show(SH, c.steeringHelper);
  Show(counterSteering, c.counterSteering);
  Show(NOS, c.useNOS);
  Show(turbo, c.useTurbo);
  Show(exhaustFlame, c.useExhaustFlame);
  Show(revLimiter, c.useRevLimiter);
  Show(transmission, KitSettings::current().useAutomaticGear);
  Show(maxSpeed, c.maxspeed);
  Show(maxBrake, c.brakeTorque);
  Show(maxTorque, c.maxEngineTorque);
  // The mode's own number is used as the row, so DriveMode must number its modes from 0 in the
  // order of kModes. A mode inserted in one and not the other would show the wrong row.
  if (engine::Dropdown* mode = drivetrainMode.get()) mode->SetValueQuietly(static_cast<int>(c.driveMode));
  // The stored offsets reach the car 0.01 s after a load: the sliders wait as long.
  if (sceneObject().isActiveInTree()) StartRoutine(setarOffset());
}

// The car is looked up after the wait, not before, since the player may have changed or lost it by
// then. With no car the sliders keep their places and no error is logged.
engine::Routine DRV_CustomizerExample::setarOffset() {
  co_await engine::Sleep{DRV_Customization::kWheelWait};
  if (const DRV_CarControllerV3* car = PlayersCar()) {
    Show(frontOffset, FrontLeft(*car, &DRV_WheelCollider::offset));
    Show(rearOffset, RearLeft(*car, &DRV_WheelCollider::offset));
  }
}

// An index that matches no panel, such as -1, hides them all.
void DRV_CustomizerExample::OpenMenu(int index) {
  for (std::size_t i = 0; i < menus.size(); ++i) {
    if (engine::SceneObject* menu = menus[i].get()) menu->setActive(static_cast<int>(i) == index);
  }
}

// The handlers from here to SetRevLimiter pass on even a null car: the setters check it themselves
// and log the error.
void DRV_CustomizerExample::SetFrontCambersBySlider(float v) { C::SetFrontCambers(PlayersCar(), v); }
void DRV_CustomizerExample::SetRearCambersBySlider(float v) { C::SetRearCambers(PlayersCar(), v); }
void DRV_CustomizerExample::SetFrontOffsetBySlider(float v) { C::SetFrontOffset(PlayersCar(), v); }
void DRV_CustomizerExample::SetRearOffsetBySlider(float v) { C::SetRearOffset(PlayersCar(), v); }
void DRV_CustomizerExample::SetFrontSuspensionDistanceBySlider(float v) {
  C::SetFrontSuspensionsDistances(PlayersCar(), v);
}
void DRV_CustomizerExample::SetRearSuspensionDistanceBySlider(float v) {
  C::SetRearSuspensionsDistances(PlayersCar(), v);
}
void DRV_CustomizerExample::SetFrontSuspensionDamperBySlider(float v) {
  C::SetFrontSuspensionsSpringDamper(PlayersCar(), v);
}
void DRV_CustomizerExample::SetRearSuspensionDamperBySlider(float v) {
  C::SetRearSuspensionsSpringDamper(PlayersCar(), v);
}
void DRV_CustomizerExample::SetFrontSuspensionSpringBySlider(float v) {
  C::SetFrontSuspensionsSpringForce(PlayersCar(), v);
}
void DRV_CustomizerExample::SetRearSuspensionSpringBySlider(float v) {
  C::SetRearSuspensionsSpringForce(PlayersCar(), v);
}
void DRV_CustomizerExample::SetGearShiftingThresholdBySlider(float v) { C::SetGearShiftingThreshold(PlayersCar(), v); }
void DRV_CustomizerExample::SetClutchThresholdBySlider(float v) { C::SetClutchThreshold(PlayersCar(), v); }
void DRV_CustomizerExample::SetTCS(bool on) { C::SetTCS(PlayersCar(), on); }
void DRV_CustomizerExample::SetABS(bool on) { C::SetABS(PlayersCar(), on); }
void DRV_CustomizerExample::SetESP(bool on) { C::SetESP(PlayersCar(), on); }
void DRV_CustomizerExample::SetSH(bool on) { C::SetSH(PlayersCar(), on); }
void DRV_CustomizerExample::SetCounterSteering(bool on) { C::SetCounterSteering(PlayersCar(), on); }
void DRV_CustomizerExample::SetNOS(bool on) { C::SetNOS(PlayersCar(), on); }
void DRV_CustomizerExample::SetTurbo(bool on) { C::SetTurbo(PlayersCar(), on); }
void DRV_CustomizerExample::SetExhaustFlame(bool on) { C::SetUseExhaustFlame(PlayersCar(), on); }
void DRV_CustomizerExample::SetRevLimiter(bool on) { C::SetRevLimiter(PlayersCar(), on); }

// `set` and `value` must belong to the same figure, or the field would show another one. On a car
// with a top speed of 180, typing "20" is below the step limit of 50, so 200 is stored, taken by
// the car and shown. Typing "300" is no step: the car reloads its stored speed and the field
// returns to that.
void DRV_CustomizerExample::FieldToStep(const std::string& text, void (*set)(DRV_CarControllerV3*, float),
                                        float DRV_CarControllerV3::*value, engine::Ref<engine::InputField>& field) {
  DRV_CarControllerV3* car = PlayersCar();
  if (!C::CheckVehicle(car)) return;
  if (const std::optional<float> number = ParseNumber(text)) set(car, *number);
  // Runs even when the text was no number, so a rejected entry is replaced by the car's real
  // figure.
  Show(field, car->*value);
}
void DRV_CustomizerExample::SetMaximumSpeedByInputField(const std::string& text) {
  FieldToStep(text, &C::SetMaximumSpeed, &DRV_CarControllerV3::maxspeed, maxSpeed);
}
void DRV_CustomizerExample::SetMaximumBrakeByInputField(const std::string& text) {
  FieldToStep(text, &C::SetMaximumBrake, &DRV_CarControllerV3::brakeTorque, maxBrake);
}
void DRV_CustomizerExample::SetMaximumTorqueByInputField(const std::string& text) {
  FieldToStep(text, &C::SetMaximumTorque, &DRV_CarControllerV3::maxEngineTorque, maxTorque);
}
// A row outside the table is dropped before the car is even looked up, so nothing is logged for
// it.
void DRV_CustomizerExample::SetDrivetrainModeByDropdown(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= std::size(kModes)) return;
  C::SetDrivetrainMode(PlayersCar(), kModes[static_cast<std::size_t>(index)]);
}
