// The game's own scenes in a real window: the boot scene opening the menu,
// the menu's buttons under the mouse, and a race.

#include <SDL_scancode.h>

#include <algorithm>

#include "app/window/TouchControlsShown.h"
#include "engine/Camera.h"
#include "engine/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerRouter.h"
#include "kit/CircuitBuilder.h"
#include "kit/DRV_CarControllerV3.h"
#include "kit/DRV_MobileButtons.h"
#include "kit/InputMixer.h"
#include "scenes/MenuScene.h"
#include "scenes/RaceScene.h"
#include "scenes/SceneList.h"
#include "tests/racing/RaceRunState.h"
#include "tests/window/WindowFixture.h"

namespace {

// Fixture for the tests that run the real build list. Each of them begins by asserting that the
// boot scene has led to the menu, and the race tests then call StartRace from there.
class GameWindowTest : public WindowFixture {
 protected:
  // The game's own build list.
  std::vector<engine::SceneDefinition> Scenes() override { return SceneList::Build(); }
  void SetUp() override {
    // Cleared before the base set-up, so that the scenes it brings up don't meet race state from
    // an earlier test in the same process.
    ResetRaceRunState();
    WindowFixture::SetUp();
  }

  // Loads the first track's race as the track menu leaves it chosen (first
  // layout, first start) and confirms the lap chooser with a click, which
  // starts the race.
  void StartRace() {
    const std::vector<RaceSceneEntry> races = RaceScene::List();
    // An empty list has no front() to take, so this has to come before the switch below.
    ASSERT_FALSE(races.empty());
    // Both choices are stored before the switch, so they are already in place when the race scene
    // is built.
    engine_->prefs().SetInt("idTracado", 1);
    engine_->prefs().SetInt("idSpaw", 1);
    engine_->SwitchSceneNow(races.front().buildIndex);
    StepFrames(30);
    engine::SceneObject* confirm = engine::SceneObject::FindNamed("btnConfirmarVolta");
    ASSERT_NE(confirm, nullptr);
    // The click goes in at the window, not through Button::Click, so it covers the whole way from
    // window point to button. The centre is in canvas units and has to be turned into window
    // pixels first.
    window_->PushMouseClick(WindowPoint(confirm->Find<engine::Button>()->canvasRect().center()));
    StepFrames(30);
    ASSERT_FALSE(confirm->isActiveInTree()) << "the click did not reach the lap chooser";
  }

  // Buttons a player could click now: visible, interactable, and the topmost
  // thing at their centre.
  static std::vector<engine::Button*> ClickableButtons() {
    std::vector<engine::Button*> out;
    // The result keeps the draw order: front() is the button drawn first and back() the one drawn
    // last.
    for (engine::UiElement* e : engine::Canvas::DrawOrder()) {
      auto* b = dynamic_cast<engine::Button*>(e);
      if (b == nullptr || !b->IsInteractable()) continue;
      const engine::Rect r = b->canvasRect();
      // Either side under 8 canvas units rules a button out: 300 by 7 is skipped, 8 by 8 stays.
      if (r.width < 8 || r.height < 8) continue;
      // The hit may be a part of the button, such as its label, so the button found upward from it
      // is compared. Where something else covers the centre, the search ends at another button or
      // at none, and this one is left out.
      engine::SceneObject* hit = engine::PointerRouter::current().HitTest(r.center());
      if (hit == nullptr || hit->FindAbove<engine::Button>() != b) continue;
      out.push_back(b);
    }
    return out;
  }
};

TEST_F(GameWindowTest, TheMenuIsDrawnWithItsControls) {
  ASSERT_TRUE(InScene(MenuScene::kName));
  StepFrames(10);
  const RgbImage menu = Screenshot("menu");
  ASSERT_TRUE(menu.valid());
  const Variety v = VarietyOf(menu);
  EXPECT_GT(v.shareOffBackground, 0.05) << "the menu looks blank";
  EXPECT_GT(v.colours, 16U);
}

TEST_F(GameWindowTest, AClickReachesTheButtonUnderItAndNoOther) {
  ASSERT_TRUE(InScene(MenuScene::kName));
  StepFrames(5);
  const std::vector<engine::Button*> buttons = ClickableButtons();
  // With a single button, front() and back() would be the same one, and the two counts expected
  // below would contradict each other.
  ASSERT_GE(buttons.size(), 2U) << "the menu shows fewer than two buttons";
  engine::Button& target = *buttons.front();
  engine::Button& other = *buttons.back();
  int targetClicks = 0;
  int otherClicks = 0;
  // The handlers hold references to the two local counters, so the frames that fire them have to
  // run inside this test body.
  target.onClick.Connect([&targetClicks] { ++targetClicks; });
  other.onClick.Connect([&otherClicks] { ++otherClicks; });

  window_->PushMouseClick(WindowPoint(target.canvasRect().center()));
  StepFrames(2);
  EXPECT_EQ(targetClicks, 1) << target.name();
  EXPECT_EQ(otherClicks, 0) << other.name();
}

TEST_F(GameWindowTest, ARaceShowsTheCircuitTheCarAndItsScreens) {
  ASSERT_TRUE(InScene(MenuScene::kName));
  StartRace();
  // A failed ASSERT inside StartRace returns only from StartRace, so the test has to stop itself
  // here.
  if (HasFatalFailure()) return;
  const RgbImage race = Screenshot("race");
  ASSERT_TRUE(race.valid());
  const Variety v = VarietyOf(race);
  EXPECT_GT(v.shareOffBackground, 0.05) << "the race looks blank";
  std::size_t asphalt = 0;
  for (int y = 0; y < race.height; y += 4) {
    for (int x = 0; x < race.width; x += 4) {
      // Near adds 1 or 0. One pixel in 16 is looked at, so more than 100 hits stand for roughly
      // 1600 pixels of road; a 1280 by 720 picture gives 320 * 180 = 57600 samples.
      asphalt += Near(PixelAt(race, {static_cast<float>(x), static_cast<float>(y)}), CircuitBuilder::kAsphaltColor, 4);
    }
  }
  EXPECT_GT(asphalt, 100U) << "no road in sight";
  // The player's car stands on the road, drawn over it.
  const auto cars = engine_->FindAllInScene<DRV_CarControllerV3>();
  ASSERT_EQ(cars.size(), 1U);
  // The point is 0.6 above the car's origin, so that the pixel falls on its body and not on the
  // road at its base.
  const engine::Vector2 onScreen = OnScreen(cars.front()->transform().ToWorldPoint({0, 0.6F, 0}));
  EXPECT_FALSE(Near(PixelAt(race, onScreen), CircuitBuilder::kAsphaltColor, 4)) << "no car where the car is";
  EXPECT_FALSE(engine::Canvas::DrawOrder().empty()) << "the race scene's own screens";
}

// The gas pedal of the variant the settings chose ("SetAcelerador": 0 the
// plain button, 1 the graded pedal), shown or not.
engine::SceneObject* ChosenGasPedal() {
  const bool graded = engine::Engine::current().prefs().GetInt("SetAcelerador", 0) == 1;
  // The argument true takes in inactive objects, which is needed because the controls start hidden
  // on the desktop.
  for (DRV_MobileButtons* controls : engine::FindAllInScene<DRV_MobileButtons>(true)) {
    // The two pedals are of different types, so both are cast to their common base to fit one
    // conditional expression.
    engine::Component* pedal = graded ? static_cast<engine::Component*>(controls->gradualGasButton.get())
                                      : static_cast<engine::Component*>(controls->gasButton.get());
    if (pedal != nullptr) return &pedal->sceneObject();
  }
  return nullptr;
}

TEST_F(GameWindowTest, AFingerOnTheRacesGasPedalDrives) {
  ASSERT_TRUE(InScene(MenuScene::kName));
  StartRace();
  if (HasFatalFailure()) return;
  engine::SceneObject* pedal = ChosenGasPedal();
  ASSERT_NE(pedal, nullptr) << "no gas pedal in the race";
  EXPECT_FALSE(pedal->isActiveInTree()) << "on the desktop the touch controls wait for a touch";
  EXPECT_TRUE(engine::SceneObject::FindNamed("btnEditarControles") != nullptr) << "their layout editor's button stays";
  const engine::Rect r = pedal->Find<engine::UiElement>()->canvasRect();
  // The release below uses the same finger number, 3, so that it ends this touch.
  window_->PushFinger(3, WindowPoint(r.center()), DesktopWindow::Finger::Down);
  StepFrames(30);
  EXPECT_TRUE(pedal->isActiveInTree()) << "the first touch brings them";
  // Only the touch record is read, so no other input source can satisfy this. Half throttle
  // divides held from released without relying on the exact value a pedal gives.
  EXPECT_GT(InputMixer::current().Record(InputSource::Touch).throttleInput, 0.5F);
  window_->PushFinger(3, WindowPoint(r.center()), DesktopWindow::Finger::Up);
  StepFrames(30);
  EXPECT_LT(InputMixer::current().Record(InputSource::Touch).throttleInput, 0.5F);
}

TEST_F(GameWindowTest, TheSaveCanAskForTheTouchControlsOnTheDesktop) {
  ASSERT_TRUE(InScene(MenuScene::kName));
  StartRace();
  if (HasFatalFailure()) return;
  engine::SceneObject* pedal = ChosenGasPedal();
  ASSERT_NE(pedal, nullptr);
  EXPECT_FALSE(pedal->isActiveInTree());
  // The setting is changed while the race runs, so the controls have to follow it without the
  // scene being loaded again.
  engine_->prefs().SetInt(TouchControlsShown::kPrefKey, 1);
  StepFrames(2);
  EXPECT_TRUE(pedal->isActiveInTree());
  const RgbImage shown = Screenshot("race-touch-controls");
  engine_->prefs().SetInt(TouchControlsShown::kPrefKey, 0);
  StepFrames(2);
  EXPECT_FALSE(pedal->isActiveInTree());
  // Drawn where the pedal is, and gone with it.
  const RgbImage hidden = Screenshot("race-no-touch-controls");
  const engine::Vector2 at = WindowPoint(pedal->Find<engine::UiElement>()->canvasRect().center());
  EXPECT_NE(PixelAt(shown, at), PixelAt(hidden, at));
}

TEST_F(GameWindowTest, TheKeyboardDrivesTheCarInTheRace) {
  ASSERT_TRUE(InScene(MenuScene::kName));
  StartRace();
  if (HasFatalFailure()) return;
  const auto cars = engine_->FindAllInScene<DRV_CarControllerV3>();
  ASSERT_EQ(cars.size(), 1U);
  const engine::Vector3 start = cars.front()->transform().position();
  window_->PushKey(SDL_SCANCODE_W, true);
  // Ends early once the car is more than 5 units from its start, or when the limit runs out. The
  // result is not used, because the distance is checked again after the key is released.
  StepUntil([&] { return (cars.front()->transform().position() - start).magnitude() > 5; }, 10);
  window_->PushKey(SDL_SCANCODE_W, false);
  StepFrames(1);
  EXPECT_GT((cars.front()->transform().position() - start).magnitude(), 5) << "W held for seconds moved the car";
  Screenshot("race-driving");
}

}  // namespace
