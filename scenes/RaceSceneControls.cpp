/*
 * Lays out the touch driving controls by adding a component to a translucent captioned panel for
 * each and storing a pointer to it in one DRV_MobileButtons. That component sits on a canvas-sized
 * group, so the pads' rectangles read as canvas coordinates. All steering and pedal variants are
 * created here, several over the same spot, and choosing between them is left to the component
 * that holds them.
 */
#include "scenes/RaceSceneControls.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "kit/DRV_MobileButtons.h"
#include "kit/DRV_SteeringWheelController.h"
#include "kit/DRV_UIController.h"
#include "kit/DRV_UIGradualController.h"
#include "kit/DRV_UIJoystick.h"
#include "scenes/SceneUi.h"

namespace {

constexpr engine::Color kControlColor{1, 1, 1, 0.18F};
constexpr engine::Color kKnobColor{1, 1, 1, 0.45F};

// A translucent pad with a caption that a finger presses.
template <class Control>
Control& Pad(const char* name, engine::Transform& parent, engine::Rect rect, const char* caption) {
  // The component goes on the panel itself; the caption laid over it is a Label, which ignores the
  // pointer, so touches on the letters still reach the pad.
  engine::Image& pad = SceneUi::Panel(name, parent, rect, kControlColor);
  SceneUi::Label("Text", pad.transform(), {0, 0, rect.width, rect.height}, caption, 30);
  return pad.gameObject().AddComponent<Control>();
}

}  // namespace

DRV_MobileButtons& RaceSceneControls::Build(engine::Transform& parent) {
  engine::GameObject& group =
      SceneUi::Group("DRV_MobileButtons", parent, {0, 0, engine::Canvas::kWidth, engine::Canvas::kHeight});
  DRV_MobileButtons& controls = group.AddComponent<DRV_MobileButtons>();
  engine::Transform& t = group.transform();

  // Steering, bottom left: only one scheme is shown at a time.
  controls.leftButton = &Pad<DRV_UIController>("leftButton", t, {60, 790, 220, 220}, "<");
  controls.rightButton = &Pad<DRV_UIController>("rightButton", t, {310, 790, 220, 220}, ">");
  controls.steeringWheel = &Pad<DRV_SteeringWheelController>("steeringWheel", t, {80, 640, 380, 380}, "");
  DRV_UIJoystick& joystick = Pad<DRV_UIJoystick>("joystick", t, {80, 700, 300, 300}, "");
  // The knob is a child of the joystick, so its rectangle is relative: an offset of (300 - 100) /
  // 2 = 100 centres it on the 300-unit pad.
  joystick.knob = &SceneUi::Panel("knob", joystick.transform(), {100, 100, 100, 100}, kKnobColor).gameObject();
  controls.joystick = &joystick;

  // Pedals, bottom right: a plain button or a graded pedal of each.
  controls.gasButton = &Pad<DRV_UIController>("gasButton", t, {1680, 690, 200, 330}, "GAS");
  // The graded pedal takes exactly the plain button's rectangle, so a change to one layout has to
  // be made to both.
  controls.gradualGasButton = &Pad<DRV_UIGradualController>("gradualGasButton", t, {1680, 690, 200, 330}, "GAS");
  controls.brakeButton = &Pad<DRV_UIController>("brakeButton", t, {1450, 790, 200, 230}, "BRAKE");
  controls.gradualBrakeButton = &Pad<DRV_UIGradualController>("gradualBrakeButton", t, {1450, 790, 200, 230}, "BRAKE");
  controls.handbrakeButton = &Pad<DRV_UIController>("handbrakeButton", t, {1230, 880, 190, 140}, "HB");
  controls.NOSButton = &Pad<DRV_UIController>("NOSButton", t, {1700, 520, 160, 140}, "NOS");
  controls.gearUp = &Pad<DRV_UIController>("gearUp", t, {1480, 560, 140, 100}, "+");
  controls.gearDown = &Pad<DRV_UIController>("gearDown", t, {1480, 670, 140, 100}, "-");
  return controls;
}
