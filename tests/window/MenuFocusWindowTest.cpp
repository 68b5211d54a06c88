// The engine's controls worked from the keyboard and the game pad in a real
// window: the focus, its ring, pressing, the back button, and how buttons
// look in each of their states.

#include <SDL.h>

#include <map>
#include <string>

#include "app/window/MenuFocus.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiRect.h"
#include "tests/window/VirtualPad.h"
#include "tests/window/WindowFixture.h"

namespace {

using engine::Color;
using engine::Rect;

constexpr Color kBackdrop{0.1F, 0.2F, 0.5F, 1};
// The face is the colour of the panel under it, as the track cards' buttons are.
constexpr Color kFace = kBackdrop;
// Far from the backdrop in each channel, about (255, 204, 41) against (26, 51, 128), so the
// tolerance of 40 in RingAround can't take the panel for the ring.
constexpr Color kRing{1.0F, 0.8F, 0.16F, 1};

// Makes a coloured rectangle and nothing more; the caller adds the Button, which lets the backdrop
// use this too.
engine::SceneObject& Control(const char* name, engine::Transform& parent, Rect rect, Color colour) {
  engine::SceneObject& object = engine::UiRect::Create(name, &parent, rect).sceneObject();
  object.Add<engine::Image>().color = colour;
  return object;
}

// Three buttons on a row, two below, a locked one, a slider, a dropdown and a back button:
//   btnA btnB btnC
//   btnD btnE btnLocked
//   volume    quality
//                    btnVoltar
void BuildMenu() {
  engine::Canvas& canvas = engine::Canvas::Create("Canvas");
  engine::Transform& root = canvas.transform();
  Control("backdrop", root, {0, 0, 1920, 1080}, kBackdrop);
  // A map is walked in key order, so the buttons are created alphabetically by name, whatever the
  // order written here.
  const std::map<std::string, Rect> buttons{{"btnA", {100, 100, 300, 120}},     {"btnB", {500, 100, 300, 120}},
                                            {"btnC", {900, 100, 300, 120}},     {"btnD", {100, 300, 300, 120}},
                                            {"btnE", {500, 300, 300, 120}},     {"btnLocked", {900, 300, 300, 120}},
                                            {"btnVoltar", {900, 900, 300, 120}}};
  for (const auto& [name, rect] : buttons) {
    Control(name.c_str(), root, rect, kFace).Add<engine::Button>().interactable = name != "btnLocked";
  }
  engine::UiRect::Create("volume", &root, {100, 560, 600, 60}).sceneObject().Add<engine::Slider>();
  auto& quality = engine::UiRect::Create("quality", &root, {900, 560, 400, 80}).sceneObject().Add<engine::Dropdown>();
  // The value of a dropdown is the index of its option: 0, 1 or 2, so "Alta" is 2.
  quality.AddOptions({"Baixa", "Média", "Alta"});
}

class MenuFocusWindowTest : public WindowFixture {
 protected:
  std::vector<engine::SceneDefinition> Scenes() override { return {{"Menu", BuildMenu}}; }
  void SetUp() override {
    WindowFixture::SetUp();
    // A skip raised in the base set-up returns only from there, so it is checked before engine_ is
    // used.
    if (IsSkipped()) return;
    for (engine::Button* b : engine_->FindAllInScene<engine::Button>(true)) {
      const std::string name = b->sceneObject().name();
      // The name is captured by value because the local ends with each turn of the loop, while the
      // handler stays connected.
      b->onClick.Connect([this, name] { ++clicks_[name]; });
    }
    StepFrames(2);
  }
  // Press and release are both pushed before the one frame that handles them. Shift goes down
  // first and comes up last, so it is held for the whole key press.
  void Key(SDL_Scancode key, bool shift = false) {
    if (shift) window_->PushKey(SDL_SCANCODE_LSHIFT, true);
    window_->PushKey(key, true);
    window_->PushKey(key, false);
    if (shift) window_->PushKey(SDL_SCANCODE_LSHIFT, false);
    StepFrames(1);
  }
  // The focused control, as the window draws it: the one inside the ring.
  std::string FocusedName() {
    // Returns the first reachable control with a ring in the picture, or an empty name if there is
    // none. Focus is thus judged by what is drawn, not by asking MenuFocus which control has it.
    for (engine::Control* c : MenuFocus::Reachable()) {
      if (RingAround(c->canvasRect())) return c->sceneObject().name();
    }
    return "";
  }
  bool RingAround(Rect r) {
    const RgbImage shot = window_->Capture();
    // The top edge is converted first and the 4 taken off afterwards, so the gap is in window
    // pixels at any window size. For btnA the canvas point is (250, 100).
    const engine::Vector2 above = WindowPoint({r.center().x, r.y});
    return Near(PixelAt(shot, {above.x, above.y - 4}), kRing, 40);
  }
  engine::Vector2 At(const char* name) {
    return WindowPoint(engine::SceneObject::FindNamed(name)->Find<engine::Button>()->canvasRect().center());
  }

  // Presses counted by button name. Looking up a name that was never pressed gives 0.
  std::map<std::string, int> clicks_;
};

TEST_F(MenuFocusWindowTest, TabVisitsEveryReachableControlInReadingOrderAndEnterPressesIt) {
  EXPECT_EQ(FocusedName(), "") << "a focus before any key";
  const std::vector<std::string> order{"btnA", "btnB", "btnC", "btnD", "btnE", "volume", "quality", "btnVoltar"};
  for (const std::string& want : order) {
    Key(SDL_SCANCODE_TAB);
    ASSERT_EQ(FocusedName(), want);
    // Enter is left out for the slider and for the dropdown, whose list it would open in the
    // middle of the Tab walk.
    if (want.rfind("btn", 0) == 0 && want != "btnVoltar") {
      Key(SDL_SCANCODE_RETURN);
      EXPECT_EQ(clicks_[want], 1) << want;
    }
  }
  Key(SDL_SCANCODE_TAB);
  EXPECT_EQ(FocusedName(), "btnA") << "Tab goes round";
  Key(SDL_SCANCODE_TAB, true);
  EXPECT_EQ(FocusedName(), "btnVoltar") << "Shift+Tab goes back";
  EXPECT_EQ(clicks_["btnLocked"], 0);
}

// The way the arrows (or the D-pad) take through the menu.
struct Move {
  SDL_Scancode key;
  SDL_GameControllerButton pad;
  // Name of the control that should have the focus after this step.
  const char* lands;
};
// Each step starts where the one before it landed, so the order matters. Going up from volume,
// centre (400, 590), btnD at (250, 360) is 150 to the side and btnE at (650, 360) is 250, so btnD
// is the nearer.
const std::vector<Move> kPath{
    {SDL_SCANCODE_RIGHT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "btnA"},  // the first key focuses the first control
    {SDL_SCANCODE_RIGHT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "btnB"},
    {SDL_SCANCODE_DOWN, SDL_CONTROLLER_BUTTON_DPAD_DOWN, "btnE"},
    {SDL_SCANCODE_RIGHT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "btnC"},  // the locked button is passed over
    {SDL_SCANCODE_LEFT, SDL_CONTROLLER_BUTTON_DPAD_LEFT, "btnB"},
    {SDL_SCANCODE_DOWN, SDL_CONTROLLER_BUTTON_DPAD_DOWN, "btnE"},
    {SDL_SCANCODE_LEFT, SDL_CONTROLLER_BUTTON_DPAD_LEFT, "btnD"},
    {SDL_SCANCODE_DOWN, SDL_CONTROLLER_BUTTON_DPAD_DOWN, "volume"},
    {SDL_SCANCODE_UP, SDL_CONTROLLER_BUTTON_DPAD_UP, "btnD"},
    {SDL_SCANCODE_UP, SDL_CONTROLLER_BUTTON_DPAD_UP, "btnA"},
};

TEST_F(MenuFocusWindowTest, ArrowsMoveToTheNearestControlThatWay) {
  for (const Move& m : kPath) {
    Key(m.key);
    EXPECT_EQ(FocusedName(), m.lands);
  }
  // The path ends on btnA, so Enter has to press that one.
  Key(SDL_SCANCODE_RETURN);
  EXPECT_EQ(clicks_["btnA"], 1);
}

TEST_F(MenuFocusWindowTest, TheDPadMovesAsTheArrowsDoAndAPresses) {
  VirtualPad pad;
  if (pad.joystick == nullptr) GTEST_SKIP() << "no virtual controller: " << SDL_GetError();
  // Gives the window frames in which to notice the new controller before its first button is
  // tapped.
  StepFrames(2);
  for (const Move& m : kPath) {
    pad.Tap(m.pad);
    StepFrames(1);
    EXPECT_EQ(FocusedName(), m.lands);
  }
  pad.Tap(SDL_CONTROLLER_BUTTON_A);
  StepFrames(1);
  EXPECT_EQ(clicks_["btnA"], 1);
}

TEST_F(MenuFocusWindowTest, SlidersAndDropdownsAreWorkedWithTheKeys) {
  auto& volume = *engine::SceneObject::FindNamed("volume")->Find<engine::Slider>();
  auto& quality = *engine::SceneObject::FindNamed("quality")->Find<engine::Dropdown>();
  while (FocusedName() != "volume") Key(SDL_SCANCODE_TAB);
  const float before = volume.value();
  Key(SDL_SCANCODE_RIGHT);
  // The step is a share of the slider's range: a range of 10 with a share of 0.1 would move by 1.
  EXPECT_NEAR(volume.value(), before + (volume.maxValue() - volume.minValue()) * MenuFocus::kSliderStep, 1e-4);
  Key(SDL_SCANCODE_LEFT);
  EXPECT_NEAR(volume.value(), before, 1e-4);

  Key(SDL_SCANCODE_TAB);
  ASSERT_EQ(FocusedName(), "quality");
  Key(SDL_SCANCODE_RETURN);
  ASSERT_TRUE(quality.expanded()) << "Enter opens the list";
  // From the first option, index 0, two steps down reach index 2, which Enter then picks.
  Key(SDL_SCANCODE_DOWN);
  Key(SDL_SCANCODE_DOWN);
  Key(SDL_SCANCODE_RETURN);
  EXPECT_FALSE(quality.expanded());
  EXPECT_EQ(quality.value(), 2);
  Key(SDL_SCANCODE_RETURN);
  ASSERT_TRUE(quality.expanded());
  // Moves off the chosen option first, so that an Esc that picked the marked entry would show up
  // as 1 instead of 2.
  Key(SDL_SCANCODE_UP);
  Key(SDL_SCANCODE_ESCAPE);
  EXPECT_FALSE(quality.expanded()) << "Esc closes the list";
  EXPECT_EQ(quality.value(), 2) << "and picks nothing";
}

TEST_F(MenuFocusWindowTest, EscAndBPressTheBackButton) {
  // The keyboard half comes first, so it is still checked where no virtual controller can be made
  // and the rest is skipped.
  Key(SDL_SCANCODE_ESCAPE);
  EXPECT_EQ(clicks_["btnVoltar"], 1);
  VirtualPad pad;
  if (pad.joystick == nullptr) GTEST_SKIP() << "no virtual controller: " << SDL_GetError();
  StepFrames(2);
  pad.Tap(SDL_CONTROLLER_BUTTON_B);
  StepFrames(1);
  // The count carries on from the Esc press: one from the key and one from the pad.
  EXPECT_EQ(clicks_["btnVoltar"], 2);
}

TEST_F(MenuFocusWindowTest, AButtonLooksLikeAButtonInEveryState) {
  const Rect a = engine::SceneObject::FindNamed("btnA")->Find<engine::Button>()->canvasRect();
  const engine::Vector2 inside = WindowPoint({a.x + 20, a.y + 20});
  const engine::Vector2 edge = WindowPoint({a.center().x, a.y + 1});
  const RgbImage normal = window_->Capture();
  // Face and panel share a colour: the edge still shows where the button is.
  EXPECT_FALSE(Near(PixelAt(normal, edge), kBackdrop, 12)) << "no edge on the button";

  window_->PushMouseMove(At("btnA"));
  StepFrames(3);
  const RgbImage hover = window_->Capture();
  // Brightness is judged by blue, the backdrop's strongest channel, about 128 of 255. A face drawn
  // in that colour has to rise above 138 here and fall below 108 when pressed.
  EXPECT_GT(PixelAt(hover, inside)[2], PixelAt(normal, inside)[2] + 10) << "no lighter face under the pointer";

  window_->PushMouseButton(At("btnA"), true);
  StepFrames(3);
  const RgbImage pressed = window_->Capture();
  EXPECT_LT(PixelAt(pressed, inside)[2] + 20, PixelAt(normal, inside)[2]) << "no darker face while pressed";
  window_->PushMouseButton(At("btnA"), false);
  StepFrames(1);

  // A locked button is dimmed; Enter held on a focused one shows it pressed.
  const Rect locked = engine::SceneObject::FindNamed("btnLocked")->Find<engine::Button>()->canvasRect();
  // The picture with btnA pressed serves here too, as the pointer is not on the locked button.
  EXPECT_LT(PixelAt(pressed, WindowPoint({locked.x + 20, locked.y + 20}))[2] + 30, PixelAt(normal, inside)[2]);
  // Takes the pointer off the buttons, so that the look checked next comes from the key alone.
  window_->PushMouseMove({2, 2});
  Key(SDL_SCANCODE_TAB);
  Key(SDL_SCANCODE_TAB);
  ASSERT_EQ(FocusedName(), "btnB");
  // Pushed directly because Key would release it at once, and the pressed look has to last until
  // the capture.
  window_->PushKey(SDL_SCANCODE_RETURN, true);
  StepFrames(3);
  const Rect b = engine::SceneObject::FindNamed("btnB")->Find<engine::Button>()->canvasRect();
  EXPECT_LT(PixelAt(window_->Capture(), WindowPoint({b.x + 20, b.y + 20}))[2] + 20, PixelAt(normal, inside)[2]);
  window_->PushKey(SDL_SCANCODE_RETURN, false);
  StepFrames(1);
  EXPECT_EQ(clicks_["btnB"], 1) << "released, the key clicks";
}

}  // namespace
