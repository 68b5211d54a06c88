/*
 * Drives the on-screen driving controls with simulated touches and checks the pedal, steering and
 * gear input that results. A touch enters through the PointerRouter, a frame lets the controls
 * take it up, and the InputMixer hands out the combined DRV_Inputs. Which controls are shown
 * depends on stored choices, on the setters and on the shared KitSettings. Stored choices are
 * taken up at the first frame, so a test writes them before it first calls Frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/UiRect.h"
#include "kit/DRV_MobileButtons.h"
#include "kit/InputMixer.h"
#include "kit/KitSettings.h"

namespace {

// Seconds per frame. The expected steering angles and rates are worked out from it, for example 10
// frames as 0.2 s, so changing it means reworking those numbers and frame counts.
constexpr double kFrame = 0.02;

// The race HUD's touch controls on a canvas, each a 200×200 picture.
class DRV_MobileButtonsTest : public ::testing::Test {
 protected:
  // The buttons component must exist before the first Control call, which parents the new
  // rectangle to it. Plain and gradual pedals share one place, and the wheel and joystick overlap
  // the arrow buttons, because they are alternatives not meant to be shown together. No frame is
  // run here, which leaves a test free to store its choices first.
  DRV_MobileButtonsTest() {
    canvas_ = &engine::Canvas::Create("Canvas");
    engine::SceneObject& root = engine::SceneObject::Create("DRV_MobileButtons", &canvas_->transform());
    buttons = &root.Add<DRV_MobileButtons>();
    gas_ = &Control<TouchButton>("gasButton", {1700, 800});
    buttons->gasButton = gas_;
    buttons->gradualGasButton = &Control<TouchPedal>("gradualGasButton", {1700, 800});
    buttons->brakeButton = &Control<TouchButton>("brakeButton", {1450, 800});
    buttons->gradualBrakeButton = &Control<TouchPedal>("gradualBrakeButton", {1450, 800});
    buttons->leftButton = &Control<TouchButton>("leftButton", {0, 800});
    buttons->rightButton = &Control<TouchButton>("rightButton", {250, 800});
    wheel_ = &Control<TouchWheel>("steeringWheel", {100, 700});
    buttons->steeringWheel = wheel_;
    buttons->joystick = &Control<TouchJoystick>("joystick", {100, 700});
    buttons->handbrakeButton = &Control<TouchButton>("handbrakeButton", {1450, 550});
    buttons->NOSButton = &Control<TouchButton>("NOSButton", {1700, 550});
    buttons->gearUp = &Control<TouchButton>("gearUp", {1700, 300});
    buttons->gearDown = &Control<TouchButton>("gearDown", {1450, 300});
  }

  // Makes the rectangle, its picture and the control on one scene object. RectOf depends on this,
  // since it looks for the UiRect beside the control.
  template <class T>
  T& Control(const std::string& name, engine::Vector2 topLeft) {
    auto& rect = engine::UiRect::Create(name, &buttons->transform(), {topLeft.x, topLeft.y, 200, 200});
    rect.sceneObject().Add<engine::Image>();
    return rect.sceneObject().Add<T>();
  }
  // Gives the control's rectangle in canvas coordinates, or an empty one if the reference or its
  // UiRect is missing. The template keyword is needed because the type of c depends on T.
  template <class T>
  static engine::Rect RectOf(const engine::Ref<T>& control) {
    const T* c = control.get();
    const auto* rect = c != nullptr ? c->template Find<engine::UiRect>() : nullptr;
    return rect != nullptr ? rect->canvasRect() : engine::Rect{};
  }
  template <class T>
  static engine::Vector2 CentreOf(const engine::Ref<T>& control) {
    return RectOf(control).center();
  }
  // Reads the control's own active flag and not that of its parents, so it tells which variant was
  // chosen even if the whole group is hidden. An unset reference counts as not shown.
  template <class T>
  static bool Shown(const engine::Ref<T>& control) {
    const T* c = control.get();
    return c != nullptr && c->sceneObject().isActiveSelf();
  }

  void Frames(int n) { engine_.RunFrames(n, kFrame); }
  [[nodiscard]] static DRV_Inputs Read() { return InputMixer::current().Read(); }
  engine::Prefs& prefs() { return engine_.prefs(); }
  static KitSettings& settings() { return KitSettings::current(); }
  static engine::PointerRouter& touch() { return engine::PointerRouter::current(); }

  engine::Engine engine_{engine::EngineOptions{.persistentPrefs = false}};
  engine::Canvas* canvas_ = nullptr;
  DRV_MobileButtons* buttons = nullptr;
  TouchButton* gas_ = nullptr;
  TouchWheel* wheel_ = nullptr;
  [[nodiscard]] const TouchWheel& wheel() const { return *wheel_; }
};

TEST_F(DRV_MobileButtonsTest, AFirstStartShowsPlainPedalsAutomaticGearboxAndTiltSteering) {
  Frames(1);
  // Nothing has been stored, so these are the defaults: tilt steering, which needs no steering
  // control on screen, and an automatic gearbox, which hides both gear buttons.
  EXPECT_EQ(settings().mobileController, TouchSteering::Gyro);
  EXPECT_TRUE(settings().useAutomaticGear);
  EXPECT_TRUE(Shown(buttons->gasButton));
  EXPECT_FALSE(Shown(buttons->gradualGasButton));
  EXPECT_TRUE(Shown(buttons->brakeButton));
  EXPECT_FALSE(Shown(buttons->gradualBrakeButton));
  EXPECT_FALSE(Shown(buttons->gearUp));
  EXPECT_FALSE(Shown(buttons->gearDown));
  EXPECT_FALSE(Shown(buttons->leftButton));
  EXPECT_FALSE(Shown(buttons->steeringWheel));
  EXPECT_FALSE(Shown(buttons->joystick));
}

TEST_F(DRV_MobileButtonsTest, StartTakesTheStoredChoicesAndAnyNonZeroPicksTheSecondVariant) {
  prefs().SetInt("SetAcelerador", 1);
  // 5 is no listed variant, yet at the start it selects the gradual brake just as 1 does. The
  // setters are stricter and leave the shown variant alone for an index such as 2.
  prefs().SetInt("SetBrake", 5);
  prefs().SetInt("SetTransmission", 1);
  prefs().SetInt("SetMobileController", 0);
  Frames(1);
  EXPECT_EQ(settings().mobileController, TouchSteering::TouchScreen);
  EXPECT_FALSE(settings().useAutomaticGear);
  EXPECT_FALSE(Shown(buttons->gasButton));
  EXPECT_TRUE(Shown(buttons->gradualGasButton));
  EXPECT_FALSE(Shown(buttons->brakeButton));
  EXPECT_TRUE(Shown(buttons->gradualBrakeButton));
  EXPECT_TRUE(Shown(buttons->gearUp));
  EXPECT_TRUE(Shown(buttons->leftButton));
  EXPECT_TRUE(Shown(buttons->rightButton));
}

TEST_F(DRV_MobileButtonsTest, AStoredSchemeOutsideTheFourKnownLeavesTheSettingAlone) {
  // The joystick is chosen beforehand because it differs from the tilt steering of a first start.
  // If 7 caused a fall back to the default, the check would notice.
  settings().mobileController = TouchSteering::Joystick;
  prefs().SetInt("SetMobileController", 7);
  Frames(1);
  EXPECT_EQ(settings().mobileController, TouchSteering::Joystick);
  EXPECT_TRUE(Shown(buttons->joystick));
}

TEST_F(DRV_MobileButtonsTest, SettersApplyKnownChoicesAndStoreEveryChoice) {
  Frames(1);
  struct Case {
    int index;
    bool plainShown;
    bool gradualShown;
  };
  // From the plain variant: 1 swaps, 2 changes nothing, 0 swaps back.
  const Case cases[] = {{1, false, true}, {2, false, true}, {0, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    buttons->SetAcelerador(c.index);
    buttons->SetBrake(c.index);
    // The fallback of -1 keeps a missing key apart from a stored 0, which is one of the choices
    // tested.
    EXPECT_EQ(prefs().GetInt("SetAcelerador", -1), c.index);
    EXPECT_EQ(prefs().GetInt("SetBrake", -1), c.index);
    EXPECT_EQ(Shown(buttons->gasButton), c.plainShown);
    EXPECT_EQ(Shown(buttons->gradualGasButton), c.gradualShown);
    EXPECT_EQ(Shown(buttons->brakeButton), c.plainShown);
    EXPECT_EQ(Shown(buttons->gradualBrakeButton), c.gradualShown);
  }
  buttons->SetTransmission(1);
  EXPECT_FALSE(settings().useAutomaticGear);
  EXPECT_TRUE(Shown(buttons->gearUp) && Shown(buttons->gearDown));
  // 3 is not a known gearbox choice: the setting stays manual from the call before, but the number
  // is stored all the same.
  buttons->SetTransmission(3);
  EXPECT_FALSE(settings().useAutomaticGear);
  EXPECT_EQ(prefs().GetInt("SetTransmission", -1), 3);
  buttons->SetTransmission(0);
  EXPECT_TRUE(settings().useAutomaticGear);
  EXPECT_FALSE(Shown(buttons->gearUp) || Shown(buttons->gearDown));
}

TEST_F(DRV_MobileButtonsTest, PedalsFeedThePlayersControls) {
  // Only the brake is switched to its gradual form, so the test covers a plain pedal and a graded
  // one held together by two pointers.
  prefs().SetInt("SetBrake", 1);
  Frames(1);
  touch().PointerDown(CentreOf(buttons->gasButton), 0);
  // Three quarters up the graded brake pedal, with a second finger.
  const engine::Rect brake = RectOf(buttons->gradualBrakeButton);
  // Canvas y grows downwards and the pedal is 200 high, so 50 below its top edge is 150 above the
  // bottom: 150 / 200 = 0.75. Moving to 150 below the top leaves 50 / 200 = 0.25.
  touch().PointerDown({brake.x + 100, brake.y + 50}, 1);
  Frames(1);
  EXPECT_EQ(Read().throttleInput, 1);
  EXPECT_FLOAT_EQ(Read().brakeInput, 0.75F);
  touch().PointerMove({brake.x + 100, brake.y + 150}, 1);
  Frames(1);
  EXPECT_FLOAT_EQ(Read().brakeInput, 0.25F);
  touch().PointerUp(CentreOf(buttons->gasButton), 0);
  touch().PointerUp({brake.x + 100, brake.y + 150}, 1);
  Frames(1);
  EXPECT_EQ(Read().throttleInput, 0);
  EXPECT_EQ(Read().brakeInput, 0);
}

TEST_F(DRV_MobileButtonsTest, SteeringButtonsTurnAtTheButtonSensitivity) {
  prefs().SetInt("SetMobileController", 0);
  settings().UIButtonSensitivity = 2.0F;
  Frames(1);
  touch().PointerDown(CentreOf(buttons->rightButton), 0);
  Frames(10);  // 0.2 s × 2 per second
  EXPECT_NEAR(Read().steerInput, 0.4F, 1e-5);
  touch().PointerUp(CentreOf(buttons->rightButton), 0);
  touch().PointerDown(CentreOf(buttons->leftButton), 0);
  // Starting from 0.4, turning left at 2 per second for 0.8 s would reach 0.4 - 1.6 = -1.2. The
  // exact -1 shows that the input is held to its range.
  Frames(40);  // 0.8 s: through the centre to full lock
  EXPECT_EQ(Read().steerInput, -1);
}

TEST_F(DRV_MobileButtonsTest, TiltSteersByTheGyroSensitivity) {
  settings().gyroSensitivity = 2.0F;
  Frames(1);
  // Tilt is multiplied by the sensitivity: 0.25 × 2 = 0.5. The second tilt would give -0.8 × 2 =
  // -1.6 and is cut to -1.
  InputMixer::current().setDeviceTilt(0.25F);
  Frames(1);
  EXPECT_FLOAT_EQ(Read().steerInput, 0.5F);
  InputMixer::current().setDeviceTilt(-0.8F);
  Frames(1);
  EXPECT_EQ(Read().steerInput, -1);
}

TEST_F(DRV_MobileButtonsTest, TheSteeringWheelFollowsTheFingerRoundAndSpringsBack) {
  prefs().SetInt("SetMobileController", 2);
  Frames(1);
  ASSERT_TRUE(Shown(buttons->steeringWheel));
  const engine::Vector2 c = CentreOf(buttons->steeringWheel);
  // From the top of the wheel a quarter turn clockwise to its right side, in small steps.
  touch().PointerDown({c.x, c.y - 80}, 0);
  for (int i = 1; i <= 9; ++i) {
    // The angle starts at -90 degrees, the top of the wheel, and grows by 10 degrees a step, so
    // the ninth step ends at 0, the right side. With y pointing down, growing angles run
    // clockwise.
    const float a = -engine::kPi / 2 + static_cast<float>(i) * engine::kPi / 18;
    touch().PointerMove({c.x + 80 * std::cos(a), c.y + 80 * std::sin(a)}, 0);
  }
  Frames(1);
  EXPECT_NEAR(wheel().angle(), 90.0F, 1e-3);
  // Steering is the wheel's angle over 270 degrees, so a quarter turn gives one third of full
  // lock.
  EXPECT_NEAR(Read().steerInput, 90.0F / 270.0F, 1e-5);
  touch().PointerUp({c.x + 80, c.y}, 0);
  // In 0.1 s the released wheel turns back 36 degrees, from 90 to 54. The rest takes another 0.15
  // s, well within the 20 frames that follow.
  Frames(5);  // 0.1 s at 360 degrees per second
  EXPECT_NEAR(wheel().angle(), 54.0F, 1e-3);
  Frames(20);
  EXPECT_EQ(Read().steerInput, 0);
}

TEST_F(DRV_MobileButtonsTest, TheJoystickSteersByItsSidewaysPush) {
  prefs().SetInt("SetMobileController", 3);
  Frames(1);
  const engine::Vector2 c = CentreOf(buttons->joystick);
  touch().PointerDown(c, 0);
  // The pad is 200 wide, so its centre is 100 from the edge and a push of 50 to the left is half
  // lock. A finger beyond the edge still steers, at full lock, and lifting it returns the input to
  // 0.
  touch().PointerMove({c.x - 50, c.y}, 0);
  Frames(1);
  EXPECT_FLOAT_EQ(Read().steerInput, -0.5F);
  touch().PointerMove({c.x + 400, c.y}, 0);  // past the pad's edge: full lock
  Frames(1);
  EXPECT_EQ(Read().steerInput, 1);
  touch().PointerUp({c.x + 400, c.y}, 0);
  Frames(1);
  EXPECT_EQ(Read().steerInput, 0);
}

TEST_F(DRV_MobileButtonsTest, ChangingTheSchemeInTheSettingsSwapsTheSteeringControls) {
  Frames(1);
  // The setting is written directly, without a setter, so the controls have to notice the change
  // by themselves on the next frame.
  settings().mobileController = TouchSteering::SteeringWheel;
  Frames(1);
  EXPECT_TRUE(Shown(buttons->steeringWheel));
  EXPECT_FALSE(Shown(buttons->leftButton));
}

TEST_F(DRV_MobileButtonsTest, ATapOnAGearButtonAsksForOneChange) {
  prefs().SetInt("SetTransmission", 1);
  Frames(1);
  touch().Tap(CentreOf(buttons->gearUp), 0);  // down and up before the frame
  // Several frames run after the tap to show that it does not pile up further requests. Taking the
  // request also clears it, so the second take returns 0.
  Frames(3);
  InputMixer& manager = InputMixer::current();
  EXPECT_EQ(manager.TakeGearRequest(), kGearUp);
  EXPECT_EQ(manager.TakeGearRequest(), 0);
}

TEST_F(DRV_MobileButtonsTest, HidingTheControlsLetsGoOfThePedals) {
  Frames(1);
  touch().PointerDown(CentreOf(buttons->gasButton), 0);
  touch().PointerDown(CentreOf(buttons->NOSButton), 1);
  Frames(1);
  EXPECT_EQ(Read().throttleInput, 1);
  EXPECT_EQ(Read().boostInput, 1);
  // The fingers are not lifted and no frame runs before the next read, so hiding the controls must
  // itself release the pedals and clear the input at once. Otherwise the throttle would stay at 1
  // behind a hidden screen.
  buttons->sceneObject().setActive(false);
  EXPECT_EQ(Read(), DRV_Inputs{});
  EXPECT_FALSE(gas_->pressing());
}

}  // namespace
