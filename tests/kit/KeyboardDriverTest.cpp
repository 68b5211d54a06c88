/*
 * Checks how key and stick states turn into driving inputs. Tests set fields of `keys`, run frames
 * of fixed length and read the merged result from the mixer, where the keyboard is the only source
 * writing. Key steering builds up over time, so its expected values depend on the frame count,
 * whereas pedals and the stick act within one frame.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "kit/InputMixer.h"
#include "kit/KeyboardDriver.h"

namespace {

constexpr double kFrame = 0.02;  // 50 frames per second: easy numbers

class KeyboardDriverTest : public ::testing::Test {
 protected:
  KeyboardDriverTest() {
    engine::SceneObject& o = engine::SceneObject::Create("Keyboard");
    keyboard = &o.Add<KeyboardDriver>();
    engine_.RunFrames(1, kFrame);  // started
  }
  void Frames(int n) { engine_.RunFrames(n, kFrame); }
  [[nodiscard]] DRV_Inputs Read() const { return InputMixer::current().Read(); }

  engine::Engine engine_{engine::EngineOptions{.persistentPrefs = false}};
  KeyboardDriver* keyboard = nullptr;
};

TEST_F(KeyboardDriverTest, ArrowsAndLettersDriveAlike) {
  keyboard->keys.up = true;
  keyboard->keys.space = true;
  keyboard->keys.n = true;
  Frames(1);
  EXPECT_EQ(Read().throttleInput, 1);
  EXPECT_EQ(Read().handbrakeInput, 1);
  EXPECT_EQ(Read().boostInput, 1);
  // Clears the held keys first; otherwise the up arrow would still give throttle in the next
  // check.
  keyboard->keys = {};
  keyboard->keys.s = true;
  Frames(1);
  EXPECT_EQ(Read().throttleInput, 0);
  EXPECT_EQ(Read().brakeInput, 1);
}

TEST_F(KeyboardDriverTest, SteeringByKeyRampsOutAndComesBackFaster) {
  keyboard->keys.d = true;
  Frames(5);  // 0.1 s at 3 per second
  EXPECT_NEAR(Read().steerInput, 0.3F, 1e-5);
  // One second is far more than the 0.7 still missing needs at 3 per second, so this shows that
  // steering stops at exactly 1.
  Frames(50);
  EXPECT_EQ(Read().steerInput, 1);
  keyboard->keys = {};
  Frames(5);  // 0.1 s back at 6 per second
  EXPECT_NEAR(Read().steerInput, 0.4F, 1e-5);
  Frames(50);
  EXPECT_EQ(Read().steerInput, 0);
}

TEST_F(KeyboardDriverTest, ReversingReturnsAtTheReturnRateThenSteersAtTheSteeringRate) {
  keyboard->keys.right = true;
  Frames(10);  // 0.6
  keyboard->keys = {};
  keyboard->keys.left = true;
  Frames(1);  // 0.02 s × 6 = 0.12 towards the centre
  EXPECT_NEAR(Read().steerInput, 0.48F, 1e-5);
  // From 0.48, four frames of 0.12 reach the centre and the fifth goes 0.06 beyond it, at the
  // slower outward rate.
  Frames(5);  // 0.6 − 0.72 crosses: 0.1 s to the centre, then 0.02 s × 3 outwards
  EXPECT_NEAR(Read().steerInput, -0.06F, 1e-4);
}

TEST_F(KeyboardDriverTest, AStickOutsideItsDeadZoneSteersDirectly) {
  keyboard->keys.padSteer = 0.1F;  // inside the dead zone
  Frames(1);
  EXPECT_EQ(Read().steerInput, 0);
  keyboard->keys.padSteer = -0.55F;
  keyboard->keys.padThrottle = 0.3F;
  Frames(1);
  // Reached in a single frame, where a key would have moved the steering by only 0.06.
  EXPECT_FLOAT_EQ(Read().steerInput, -0.55F);
  EXPECT_FLOAT_EQ(Read().throttleInput, 0.3F);
}

TEST_F(KeyboardDriverTest, AHeldGearKeyShiftsOnce) {
  InputMixer& manager = InputMixer::current();
  keyboard->keys.shift = true;
  // Ten frames with the key down must queue one request, made when the key goes down and not per
  // frame.
  Frames(10);
  EXPECT_EQ(manager.TakeGearRequest(), kGearUp);
  EXPECT_EQ(manager.TakeGearRequest(), 0);
  keyboard->keys.shift = false;
  keyboard->keys.ctrl = true;
  Frames(3);
  EXPECT_EQ(manager.TakeGearRequest(), kGearDown);
  EXPECT_EQ(manager.TakeGearRequest(), 0);
}

TEST_F(KeyboardDriverTest, SwitchingTheComponentOffLetsGo) {
  keyboard->keys.w = true;
  Frames(1);
  keyboard->setEnabled(false);
  // No frame runs after the switch-off. The mixer keeps a silent source for one more frame, so the
  // component has to release its record itself.
  EXPECT_EQ(Read().throttleInput, 0);
}

}  // namespace
