// Every kind of UI control in a real window: drawn where its rectangle says,
// and worked by the mouse and the keyboard through the window's events.

#include <SDL_scancode.h>

#include "app/window/InputRouter.h"
#include "app/window/UiPainter.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRect.h"
#include "kit/InputMixer.h"
#include "kit/KeyboardDriver.h"
#include "tests/TestFolder.h"
#include "tests/window/WindowFixture.h"

namespace {

using engine::Color;
using engine::Rect;

constexpr Color kBackdrop{0.1F, 0.2F, 0.5F, 1};
// Far from the backdrop in each channel that matters to the samples, so a pixel can be told apart
// as one or the other.
constexpr Color kButtonFace{0.9F, 0.1F, 0.1F, 1};

template <class T>
T& MakeControl(const char* name, engine::Transform& parent, Rect rect) {
  // Makes a new scene object with the given rectangle under the parent and returns the component
  // added to it. The reference is for setting up; the caller owns nothing.
  return engine::UiRect::Create(name, &parent, rect).sceneObject().Add<T>();
}

engine::Text& Label(const char* name, engine::Transform& parent, Rect rect, const char* text) {
  auto& label = MakeControl<engine::Text>(name, parent, rect);
  label.text = text;
  label.fontSize = 40;
  label.alignment = engine::TextAnchor::MiddleCenter;
  // The caption covers the whole button, so it must leave the pointer to the button beneath.
  label.takesPointer = false;
  return label;
}

// Lays the controls out in a 1920 × 1080 canvas, apart from each other so that a sample or click
// meets one control only. The names given here are what Find and At look up, and the tests rely on
// the starting states, such as the toggle being off.
void BuildControls() {
  engine::Canvas& canvas = engine::Canvas::Create("Canvas");
  engine::Transform& root = canvas.transform();
  // Created first, so that it lies behind the controls.
  MakeControl<engine::Image>("backdrop", root, {0, 0, 1920, 1080}).color = kBackdrop;

  auto& face = MakeControl<engine::Image>("btnGo", root, {100, 100, 400, 120});
  face.color = kButtonFace;
  face.sceneObject().Add<engine::Button>();
  // The rectangle is relative to the parent: 0, 0 and the button's own size cover the face
  // exactly.
  Label("Text", face.transform(), {0, 0, 400, 120}, "Corrida");

  auto& locked = MakeControl<engine::Image>("btnLocked", root, {600, 100, 400, 120});
  locked.color = kButtonFace;
  locked.sceneObject().Add<engine::Button>().interactable = false;
  Label("Text", locked.transform(), {0, 0, 400, 120}, "Bloqueado");

  MakeControl<engine::Slider>("volume", root, {100, 300, 800, 60});
  MakeControl<engine::Toggle>("vibrate", root, {100, 420, 80, 80});
  auto& quality = MakeControl<engine::Dropdown>("quality", root, {100, 560, 500, 80});
  quality.AddOptions({"Baixa", "Média", "Alta"});
  MakeControl<engine::InputField>("nome", root, {100, 700, 600, 80});
  // Tall and narrow at the right edge, well away from btnGo, where the wheel test moves the
  // pointer to show that the bar then stays still.
  MakeControl<engine::Scrollbar>("bar", root, {1800, 100, 40, 800});

  auto& gauge = MakeControl<engine::Image>("gauge", root, {1200, 300, 300, 300});
  gauge.type = engine::ImageType::Filled;
  gauge.fillMethod = engine::FillMethod::Radial360;
  // The last quarter, clockwise from the top, stays empty; the drawing test samples both sides of
  // that edge.
  gauge.setFillAmount(0.75F);
  gauge.color = Color{0.2F, 0.9F, 0.3F, 1};

  auto& spinner = MakeControl<engine::Image>("spinner", root, {1200, 700, 200, 200});
  spinner.sprite = "spinner";
  spinner.color = Color{1, 1, 1, 1};
  auto& glow = MakeControl<engine::Image>("vignette", root, {900, 650, 300, 300});
  glow.sprite = "vignette";
  glow.color = Color::black();
}

class ControlsWindowTest : public WindowFixture {
 protected:
  std::vector<engine::SceneDefinition> Scenes() override { return {{"Controls", BuildControls}}; }
  WindowOptions Options() override {
    WindowOptions o;
    o.screenshotDirectory = shots_;
    return o;
  }
  // A folder of its own, which the screenshot key test empties and counts.
  const std::filesystem::path shots_ = TestFolder("autodromo-f12");

  // Returns the first control of that type and name. Both captions are called "Text", so they
  // cannot be told apart this way.
  template <class T>
  T& Find(const char* name) {
    for (T* t : engine_->FindAllInScene<T>(true)) {
      if (t->name() == name) return *t;
    }
    // Throwing makes a misspelt name fail the test with that name in the message, with no null for
    // callers to check.
    throw std::runtime_error(std::string("no ") + name);
  }
  // Turns a fraction of a control's rectangle, measured from its top-left corner, into a window
  // point: 0.05 and 0.1 on btnGo are canvas point (120, 112). Fractions above 1 reach beyond the
  // control, which the dropdown test uses for its rows.
  engine::Vector2 At(const char* name, float u = 0.5F, float v = 0.5F) {
    const Rect r = Find<engine::UiElement>(name).canvasRect();
    return WindowPoint({r.x + r.width * u, r.y + r.height * v});
  }
};

TEST_F(ControlsWindowTest, ControlsAreDrawnAtTheirRectanglesInTheirStateColours) {
  StepFrames(5);
  const RgbImage shot = Screenshot("controls");
  ASSERT_TRUE(shot.valid());
  // A spot no control covers, to settle the backdrop colour before the blends below build on it.
  EXPECT_TRUE(Near(PixelAt(shot, WindowPoint({1000, 1000})), kBackdrop));
  // The button's face, away from its caption.
  EXPECT_TRUE(Near(PixelAt(shot, At("btnGo", 0.05F, 0.1F)), kButtonFace));
  // A locked button shows the colour block's disabled tint, half see-through,
  // under the window's dimming veil.
  const Color disabled = engine::StateColours{}.disabledColor;
  // Ordinary alpha blending of the face times the tint over the backdrop. For red, with a tint of
  // 0.8 and an alpha of 0.5, say, it is 0.1 + (0.72 − 0.1) × 0.5 = 0.41.
  const Color tinted{kBackdrop.r + (kButtonFace.r * disabled.r - kBackdrop.r) * disabled.a,
                     kBackdrop.g + (kButtonFace.g * disabled.g - kBackdrop.g) * disabled.a,
                     kBackdrop.b + (kButtonFace.b * disabled.b - kBackdrop.b) * disabled.a, 1};
  const Color veil = UiPainter::kDisabledVeil;
  // The veil goes over the tinted result by the same formula, so the order of the two blends
  // matters.
  const Color shown{tinted.r + (veil.r - tinted.r) * veil.a, tinted.g + (veil.g - tinted.g) * veil.a,
                    tinted.b + (veil.b - tinted.b) * veil.a, 1};
  EXPECT_TRUE(Near(PixelAt(shot, At("btnLocked", 0.05F, 0.1F)), shown));
  // The veil has to change the colour by more than the tolerance of 8, or a locked button could
  // pass without it.
  EXPECT_FALSE(Near(PixelAt(shot, At("btnLocked", 0.05F, 0.1F)), tinted, 8)) << "a disabled button looks as usable";
  // Three quarters of the gauge is filled, clockwise from the top: the
  // upper-left quarter is not.
  EXPECT_TRUE(Near(PixelAt(shot, At("gauge", 0.7F, 0.3F)), Color{0.2F, 0.9F, 0.3F, 1}));
  EXPECT_TRUE(Near(PixelAt(shot, At("gauge", 0.3F, 0.3F)), kBackdrop));
  // A sprite is drawn as the shape its name says: the spinner a ring, hollow
  // in the middle; the vignette dark at its edges and clear in the middle.
  EXPECT_TRUE(Near(PixelAt(shot, At("spinner", 0.5F, 0.5F)), kBackdrop));
  // 80 units from the centre of a 200-unit sprite, where the ring's band lies.
  EXPECT_TRUE(Near(PixelAt(shot, At("spinner", 0.9F, 0.5F)), Color::white()));
  EXPECT_TRUE(Near(PixelAt(shot, At("vignette", 0.5F, 0.5F)), kBackdrop));
  // The wider tolerance allows for the edge not being fully black at the sampled point.
  EXPECT_TRUE(Near(PixelAt(shot, At("vignette", 0.01F, 0.5F)), Color::black(), 30));
  // The caption's letters are drawn over the face.
  const engine::Vector2 caption = At("btnGo");
  bool lettering = false;
  // Sweeps 160 pixels across the caption in steps of 2, because a single sample could fall between
  // two letters. One pixel clearly off the face colour is enough.
  for (int dx = -80; dx <= 80 && !lettering; dx += 2) {
    lettering = !Near(PixelAt(shot, {caption.x + static_cast<float>(dx), caption.y}), kButtonFace, 40);
  }
  EXPECT_TRUE(lettering) << "no caption on the button";
}

TEST_F(ControlsWindowTest, ClicksWorkTheControlsUnderThePointer) {
  StepFrames(2);
  int go = 0;
  int locked = 0;
  Find<engine::Button>("btnGo").onClick.Connect([&go] { ++go; });
  // Connected like the other button's handler, so a count of zero shows that the locked button
  // withheld the click.
  Find<engine::Button>("btnLocked").onClick.Connect([&locked] { ++locked; });
  // The three clicks are queued together, so this also checks that none is lost when several
  // arrive at once.
  window_->PushMouseClick(At("btnGo"));
  window_->PushMouseClick(At("btnLocked"));
  window_->PushMouseClick(At("vibrate"));
  StepFrames(2);
  EXPECT_EQ(go, 1);
  EXPECT_EQ(locked, 0);
  EXPECT_TRUE(Find<engine::Toggle>("vibrate").isOn());
}

TEST_F(ControlsWindowTest, AMouseDragIsAPointerDrag) {
  StepFrames(2);
  auto& slider = Find<engine::Slider>("volume");
  window_->PushMouseButton(At("volume", 0.1F), true);
  // A frame after the press and after each move lets the slider see a press followed by separate
  // movements.
  StepFrames(1);
  // Moves through 0.2 to 0.8. The bound is 0.81 because adding 0.1 repeatedly in float may land
  // slightly above 0.8.
  for (float u = 0.2F; u <= 0.81F; u += 0.1F) {
    window_->PushMouseMove(At("volume", u));
    StepFrames(1);
  }
  window_->PushMouseButton(At("volume", 0.8F), false);
  StepFrames(1);
  // The tolerance of 0.02 is 16 units on the 800-unit slider.
  EXPECT_NEAR(slider.value(), 0.8F, 0.02F);
}

TEST_F(ControlsWindowTest, TheOpenDropdownListTakesThePickedRow) {
  StepFrames(2);
  auto& quality = Find<engine::Dropdown>("quality");
  window_->PushMouseClick(At("quality"));
  StepFrames(2);
  ASSERT_TRUE(quality.expanded());
  // Taken while the list is open but checked at the end, after the click has closed it.
  const RgbImage open = Screenshot("dropdown-open");
  // The third row lies two rows below the first, which is just under the dropdown.
  window_->PushMouseClick(At("quality", 0.5F, 3.5F));
  StepFrames(2);
  EXPECT_EQ(quality.value(), 2);
  EXPECT_FALSE(quality.expanded());
  // The list was drawn over the backdrop there.
  EXPECT_FALSE(Near(PixelAt(open, At("quality", 0.5F, 3.5F)), kBackdrop));
}

TEST_F(ControlsWindowTest, TypedTextGoesToTheFocusedFieldAndNotToTheCar) {
  StepFrames(2);
  auto& name = Find<engine::InputField>("nome");
  window_->PushMouseClick(At("nome"));
  StepFrames(1);
  // Without the focus, the rest would not test typing at all, so the test stops here.
  ASSERT_TRUE(name.isFocused());
  // W is the throttle key in the driving test below; here it is still held when the throttle is
  // read, so the zero shows that the field kept it.
  window_->PushKey(SDL_SCANCODE_W, true);
  // Characters arrive as text events apart from key events, so the W press adds no letter and the
  // field holds "Senna" until the backspace.
  window_->PushText("Senna");
  window_->PushKey(SDL_SCANCODE_BACKSPACE, true);
  StepFrames(2);
  EXPECT_EQ(name.text(), "Senn");
  EXPECT_EQ(InputMixer::current().Record(InputSource::Desktop).throttleInput, 0.0F);
  window_->PushKey(SDL_SCANCODE_RETURN, true);
  StepFrames(1);
  EXPECT_FALSE(name.isFocused());
}

TEST_F(ControlsWindowTest, HeldKeysDriveThroughTheKeyboardInput) {
  StepFrames(1);
  window_->PushKey(SDL_SCANCODE_W, true);
  window_->PushKey(SDL_SCANCODE_SPACE, true);
  StepFrames(2);
  // Reads the desktop source's own record, the one the test above expects to stay at zero while a
  // field is focused.
  const DRV_Inputs held = InputMixer::current().Record(InputSource::Desktop);
  EXPECT_EQ(held.throttleInput, 1.0F);
  EXPECT_EQ(held.handbrakeInput, 1.0F);
  window_->PushKey(SDL_SCANCODE_W, false);
  window_->PushKey(SDL_SCANCODE_SPACE, false);
  StepFrames(2);
  // The record follows the keys both ways: letting go brings the throttle back to zero.
  EXPECT_EQ(InputMixer::current().Record(InputSource::Desktop).throttleInput, 0.0F);
}

TEST_F(ControlsWindowTest, EachFingerIsAPointerOfItsOwn) {
  StepFrames(2);
  auto& go = Find<engine::Button>("btnGo");
  auto& toggle = Find<engine::Toggle>("vibrate");
  int clicks = 0;
  go.onClick.Connect([&clicks] { ++clicks; });
  // The ids 7 and 9 are arbitrary, but each finger must keep its id from Down to Up, as that ties
  // the release to its press.
  window_->PushFinger(7, At("btnGo"), DesktopWindow::Finger::Down);
  window_->PushFinger(9, At("vibrate"), DesktopWindow::Finger::Down);
  StepFrames(1);
  EXPECT_TRUE(go.isPointerDown());
  EXPECT_TRUE(toggle.isPointerDown());
  window_->PushFinger(9, At("vibrate"), DesktopWindow::Finger::Up);
  StepFrames(1);
  EXPECT_TRUE(toggle.isOn());
  EXPECT_TRUE(go.isPointerDown()) << "the other finger still holds the button";
  // The button clicks on release, so a finger still resting on it has not clicked yet.
  EXPECT_EQ(clicks, 0);
  window_->PushFinger(7, At("btnGo"), DesktopWindow::Finger::Up);
  StepFrames(1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsWindowTest, TheWheelMovesTheScrollbarUnderThePointer) {
  StepFrames(2);
  auto& bar = Find<engine::Scrollbar>("bar");
  // The wheel event carries no position of its own here; the last pointer position decides which
  // control scrolls.
  window_->PushMouseMove(At("bar"));
  window_->PushMouseWheel(-3);  // towards the player: on along the bar
  StepFrames(1);
  // Three notches move the bar by three scroll steps from its start at 0.
  EXPECT_NEAR(bar.value(), 3 * InputRouter::kScrollStep, 1e-5);
  window_->PushMouseMove(At("btnGo"));
  window_->PushMouseWheel(-3);
  StepFrames(1);
  // The same value as before shows that the second turn of the wheel did nothing once the pointer
  // was over the button.
  EXPECT_NEAR(bar.value(), 3 * InputRouter::kScrollStep, 1e-5) << "not under the pointer";
}

TEST_F(ControlsWindowTest, TheScreenshotKeySavesAPictureEachPress) {
  // Pictures left by an earlier run would upset the count below.
  std::filesystem::remove_all(shots_);
  std::filesystem::create_directories(shots_);
  StepFrames(1);
  for (int i = 0; i < 2; ++i) {
    window_->PushKey(SDL_SCANCODE_F12, true);
    // Both events fall in the same frame, so the press must be noticed even though the key is
    // already up again.
    window_->PushKey(SDL_SCANCODE_F12, false);
    StepFrames(1);
  }
  int pictures = 0;
  for (const auto& entry : std::filesystem::directory_iterator(shots_)) {
    // Adds 1 for each file that ends in .png and starts with "autodromo-"; rfind with position 0
    // can match only at the start of the name.
    pictures += entry.path().extension() == ".png" && entry.path().filename().string().rfind("autodromo-", 0) == 0;
  }
  // Two presses in quick succession must give two file names, or the second picture would replace
  // the first.
  EXPECT_EQ(pictures, 2);
}

TEST_F(ControlsWindowTest, TheFullScreenKeySwitchesFullScreenOnAndOff) {
  StepFrames(1);
  ASSERT_FALSE(window_->fullScreen());
  // Two presses, on and then off, so the test also ends with the window as it found it.
  for (const bool expected : {true, false}) {
    window_->PushKey(SDL_SCANCODE_F11, true);
    window_->PushKey(SDL_SCANCODE_F11, false);
    // A few frames let the window finish the switch before its state is read.
    StepFrames(3);
    EXPECT_EQ(window_->fullScreen(), expected);
  }
}

}  // namespace
