// The window's own loop: the frame-rate cap, the automated screenshot that
// ends the run, and a game controller (SDL's virtual one) driving and
// rumbling.

#include <SDL.h>
#include <unistd.h>

#include <atomic>
#include <fstream>

#include "app/window/WindowGame.h"
#include "engine/Platform.h"
#include "engine/Prefs.h"
#include "engine/Vibrator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "kit/InputMixer.h"
#include "tests/TestFolder.h"
#include "tests/window/VirtualPad.h"
#include "tests/window/WindowFixture.h"

namespace {

void BuildBackdrop() {
  engine::Canvas& canvas = engine::Canvas::Create("Canvas");
  auto& backdrop = engine::UiRect::Create("backdrop", &canvas.transform(), {0, 0, 1920, 1080});
  backdrop.sceneObject().Add<engine::Image>().color = engine::Color{0.3F, 0.5F, 0.2F, 1};
}

class WindowLoopTest : public WindowFixture {
 protected:
  std::vector<engine::SceneDefinition> Scenes() override { return {{"Backdrop", BuildBackdrop}}; }
};

// A window that saves its screenshot half a second after it opened, and ends
// the run then: only the case about that may use it, since every Step after
// the deadline ends the run (on a loaded machine a case's setup alone may
// take that long).
class AutomatedScreenshotTest : public WindowFixture {
 protected:
  std::vector<engine::SceneDefinition> Scenes() override { return {{"Backdrop", BuildBackdrop}}; }
  WindowOptions Options() override {
    WindowOptions o;
    o.screenshotFile = shot_;
    o.screenshotAfter = 0.5;
    return o;
  }
  void SetUp() override {
    std::filesystem::remove(shot_);
    WindowFixture::SetUp();
  }
  const std::filesystem::path shot_ = TestFolder("autodromo-after").replace_extension(".png");
};

TEST_F(WindowLoopTest, FramesKeepToTheTargetFrameRate) {
  engine::Platform::setTargetFrameRate(20);
  StepFrames(2);
  const auto start = std::chrono::steady_clock::now();
  StepFrames(6);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Six frames at 20 a second keep to the beat: at least five whole periods,
  // whatever the machine (the frame before the clock started may have run
  // late by up to a period, which the beat then makes up).
  EXPECT_GE(seconds, 0.249);
  engine::Platform::setTargetFrameRate(-1);
}

TEST_F(AutomatedScreenshotTest, IsSavedAfterItsDelayAndEndsTheRun) {
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(window_->Run(*engine_), 0);
  EXPECT_GE(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 0.45);
  std::ifstream png(shot_, std::ios::binary);
  ASSERT_TRUE(png.good());
  char signature[8] = {};
  png.read(signature, 8);
  EXPECT_EQ(std::string(signature + 1, 3), "PNG");
}

TEST_F(WindowLoopTest, AGameControllerDrivesAndRumblesForTheVibration) {
  // The test's window may not have the focus (no window manager under Xvfb,
  // none at all off screen); the pad is read all the same.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  VirtualPad pad;
  if (pad.joystick == nullptr) GTEST_SKIP() << "no virtual controller: " << SDL_GetError();
  StepFrames(2);
  SDL_JoystickSetVirtualAxis(pad.joystick, SDL_CONTROLLER_AXIS_LEFTX, -32767);
  SDL_JoystickSetVirtualAxis(pad.joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  SDL_JoystickSetVirtualButton(pad.joystick, SDL_CONTROLLER_BUTTON_X, 1);
  StepFrames(2);
  const DRV_Inputs driven = InputMixer::current().Record(InputSource::Desktop);
  EXPECT_NEAR(driven.steerInput, -1, 1e-3);
  EXPECT_NEAR(driven.throttleInput, 1, 1e-3);
  EXPECT_EQ(driven.boostInput, 1);

  const int before = VirtualPad::rumbles;
  engine::Vibrator::Vibrate();
  EXPECT_EQ(VirtualPad::rumbles, before + 1);
}

}  // namespace

namespace {

TEST(WindowGameTest, PlaysInAWindowUntilTheScreenshotAndSavesTheGame) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const std::filesystem::path dir = TestFolder("autodromo-window-game");
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  WindowOptions options;
  options.screenshotFile = dir / "shot.bmp";
  options.screenshotAfter = 0.3;
  std::vector<engine::SceneDefinition> scenes{{"Backdrop", [] {
                                                 BuildBackdrop();
                                                 engine::Engine::current().prefs().SetInt("played", 1);
                                               }}};
  std::string why;
  const std::optional<int> status = WindowGame::Play(options, dir, scenes, nullptr, why);
  if (!status) GTEST_SKIP() << "no display to open a window on: " << why;
  EXPECT_EQ(*status, 0);
  EXPECT_TRUE(std::filesystem::exists(dir / "shot.bmp"));
  EXPECT_TRUE(std::filesystem::exists(dir / engine::Prefs::kFileName)) << "the save is written when the game ends";
}

}  // namespace
