#pragma once
// The kit's customisation menu bound to the player's car: sliders for camber,
// offset, suspension travel, damper and spring of both axles and for the
// shift and clutch thresholds; toggles for the driver aids, the extras and
// the automatic gearbox; fields for top speed, brake and torque; the drive
// mode; and the menu's four panels. Every control sets the player's car at
// once through the tuning store; saving is a button of its own.
//
// CheckUIs puts every control to the car's values without raising their
// change events, so showing the menu never writes to the car.

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class Dropdown;
class InputField;
class SceneObject;
class Slider;
class Toggle;
}  // namespace engine

class DRV_CarControllerV3;

class DRV_CustomizerExample : public engine::Component {
 public:
  // ---- sliders
  engine::Ref<engine::Slider> frontCamber, rearCamber;
  engine::Ref<engine::Slider> frontOffset, rearOffset;
  engine::Ref<engine::Slider> frontSuspensionDistance, rearSuspensionDistance;
  engine::Ref<engine::Slider> frontSuspensionDamper, rearSuspensionDamper;
  engine::Ref<engine::Slider> frontSuspensionSpring, rearSuspensionSpring;
  engine::Ref<engine::Slider> gearShiftingThreshold, clutchThreshold;
  // ---- toggles
  engine::Ref<engine::Toggle> TCS, ABS, ESP, SH, counterSteering;
  engine::Ref<engine::Toggle> NOS, turbo, exhaustFlame, revLimiter, transmission;
  // ---- fields and the drive mode ("FWD", "RWD", "AWD", "BIASED" in that order)
  engine::Ref<engine::InputField> maxSpeed, maxBrake, maxTorque;
  engine::Ref<engine::Dropdown> drivetrainMode;
  // ---- the four panels: engine and gearbox, aids, extras, suspension
  std::vector<engine::Ref<engine::SceneObject>> menus;

  // The player's car (the kit's active player vehicle), or nullptr.
  [[nodiscard]] static DRV_CarControllerV3* PlayersCar();

  void SaveStats();
  void SaveSuspensao();
  void LoadStats();
  // Back to the factory tuning of the car on show (see CustomizerServices).
  void ResetStats();
  // Undo a preview of an extra that was never saved on the player's car.
  void voltarNos();
  void voltarTurbo();
  void voltarExhaust();
  void DrvTransmission(bool on);
  void CheckUIs();
  // Shows one of the four panels and hides the others.
  void OpenMenu(int index);

  // The controls' change handlers: each sets the player's car.
  void SetFrontCambersBySlider(float v);
  void SetRearCambersBySlider(float v);
  void SetFrontOffsetBySlider(float v);
  void SetRearOffsetBySlider(float v);
  void SetFrontSuspensionDistanceBySlider(float v);
  void SetRearSuspensionDistanceBySlider(float v);
  void SetFrontSuspensionDamperBySlider(float v);
  void SetRearSuspensionDamperBySlider(float v);
  void SetFrontSuspensionSpringBySlider(float v);
  void SetRearSuspensionSpringBySlider(float v);
  void SetGearShiftingThresholdBySlider(float v);
  void SetClutchThresholdBySlider(float v);
  void SetTCS(bool on);
  void SetABS(bool on);
  void SetESP(bool on);
  void SetSH(bool on);
  void SetCounterSteering(bool on);
  void SetNOS(bool on);
  void SetTurbo(bool on);
  void SetExhaustFlame(bool on);
  void SetRevLimiter(bool on);
  // The typed number goes to the step setter, then the field shows the
  // car's resulting figure; text that is no number changes nothing.
  void SetMaximumSpeedByInputField(const std::string& text);
  void SetMaximumBrakeByInputField(const std::string& text);
  void SetMaximumTorqueByInputField(const std::string& text);
  void SetDrivetrainModeByDropdown(int index);

  // The form of a float the fields show: the shortest text that reads back
  // as the same float ("180", "2230.5").
  [[nodiscard]] static std::string FloatText(float value);

 private:
  engine::Routine setarOffset();
  void Undo(std::string_view suffix, void (*off)(DRV_CarControllerV3*, bool));
  void FieldToStep(const std::string& text, void (*set)(DRV_CarControllerV3*, float), float DRV_CarControllerV3::*value,
                   engine::Ref<engine::InputField>& field);
};
