#include "scenes/RaceSceneControls.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include <string>

#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "kit/DRV_MobileButtons.h"
#include "kit/TouchButton.h"
#include "kit/TouchJoystick.h"
#include "kit/TouchPedal.h"
#include "kit/TouchWheel.h"
#include "scenes/SceneUi.h"

namespace {

constexpr engine::Color kControlColor{1, 1, 1, 0.18F};
constexpr engine::Color kKnobColor{1, 1, 1, 0.45F};

// A translucent pad with a caption that a finger presses.
template <class ControlT>
ControlT& Pad(const char* name, engine::Transform& parent, engine::Rect rect, const char* caption) {
  engine::Image& pad = SceneUi::Panel(name, parent, rect, kControlColor);
  const std::string_view text(caption);
  // A word is a phrase in the player's language; arrows and signs stay.
  if (std::any_of(text.begin(), text.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; })) {
    SceneUi::PhraseLabel("Text", pad.transform(), {0, 0, rect.width, rect.height}, caption, 30);
  } else {
    SceneUi::Label("Text", pad.transform(), {0, 0, rect.width, rect.height}, caption, 30);
  }
  return pad.sceneObject().Add<ControlT>();
}

}  // namespace

DRV_MobileButtons& RaceSceneControls::Build(engine::Transform& parent) {
  engine::SceneObject& group =
      SceneUi::Group("DRV_MobileButtons", parent, {0, 0, engine::Canvas::kWidth, engine::Canvas::kHeight});
  DRV_MobileButtons& controls = group.Add<DRV_MobileButtons>();
  engine::Transform& t = group.transform();

  // Steering, bottom left: only one scheme is shown at a time.
  controls.leftButton = &Pad<TouchButton>("leftButton", t, {60, 790, 220, 220}, "<");
  controls.rightButton = &Pad<TouchButton>("rightButton", t, {310, 790, 220, 220}, ">");
  controls.steeringWheel = &Pad<TouchWheel>("steeringWheel", t, {80, 640, 380, 380}, "");
  TouchJoystick& joystick = Pad<TouchJoystick>("joystick", t, {80, 700, 300, 300}, "");
  joystick.knob = &SceneUi::Panel("knob", joystick.transform(), {100, 100, 100, 100}, kKnobColor).sceneObject();
  controls.joystick = &joystick;

  // Pedals, bottom right: a plain button or a graded pedal of each.
  controls.gasButton = &Pad<TouchButton>("gasButton", t, {1680, 690, 200, 330}, "GAS");
  controls.gradualGasButton = &Pad<TouchPedal>("gradualGasButton", t, {1680, 690, 200, 330}, "GAS");
  controls.brakeButton = &Pad<TouchButton>("brakeButton", t, {1450, 790, 200, 230}, "BRAKE");
  controls.gradualBrakeButton = &Pad<TouchPedal>("gradualBrakeButton", t, {1450, 790, 200, 230}, "BRAKE");
  controls.handbrakeButton = &Pad<TouchButton>("handbrakeButton", t, {1230, 880, 190, 140}, "HB");
  controls.NOSButton = &Pad<TouchButton>("NOSButton", t, {1700, 520, 160, 140}, "NOS");
  controls.gearUp = &Pad<TouchButton>("gearUp", t, {1480, 560, 140, 100}, "+");
  controls.gearDown = &Pad<TouchButton>("gearDown", t, {1480, 670, 140, 100}, "-");
  return controls;
}
