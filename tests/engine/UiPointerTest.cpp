#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerTarget.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/engine/UiFixture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

// Writes every pointer event it gets, as a game's drag receiver would see them.
// It takes the kinds in `takes`; its lines start with `label`, or with its
// object's name when there is none.
class PointerLog : public Component, public PointerTarget {
 public:
  static constexpr unsigned kAll =
      kEntered | kLeft | kPressed | kReleased | kClicked | kDragArmed | kDragBegan | kDragged | kDragEnded | kDroppedOn;

  explicit PointerLog(std::vector<std::string>& out,
                      unsigned kinds = kPressed | kReleased | kClicked | kDragBegan | kDragged | kDragEnded,
                      std::string label = "")
      : takes(kinds), out_(out), label_(std::move(label)) {}
  unsigned pointerEvents() const override { return takes; }
  void Entered(PointerEvent&) override { Write(".enter"); }
  void Left(PointerEvent&) override { Write(".leave"); }
  void Pressed(PointerEvent&) override { Write(".down"); }
  void Released(PointerEvent&) override { Write(".up"); }
  void Clicked(PointerEvent&) override { Write(".click"); }
  void DragArmed(PointerEvent&) override { Write(".armed"); }
  void DragBegan(PointerEvent&) override { Write(".begin"); }
  void Dragged(PointerEvent& e) override { Write(".drag " + std::to_string(static_cast<int>(e.position.x))); }
  void DragEnded(PointerEvent&) override { Write(".end"); }
  void DroppedOn(PointerEvent&) override { Write(".drop"); }

  unsigned takes;

 private:
  void Write(const std::string& what) { out_.push_back((label_.empty() ? name() : label_) + what); }

  std::vector<std::string>& out_;
  std::string label_;
};

// Takes presses and throws at each.
class ThrowingTarget : public Component, public PointerTarget {
 public:
  unsigned pointerEvents() const override { return kPressed; }
  void Pressed(PointerEvent&) override { throw std::runtime_error("boom"); }
};

class UiPointerTest : public UiTest {
 public:
  // Counts the clicks of `b` in clicks[&b].
  void CountClicks(Button& b) {
    b.onClick.Connect([this, &b] { ++clicks[&b]; });
  }
  std::map<const Button*, int> clicks;

  // An object with a raycast-target image at `rect` and a PointerLog taking `takes`.
  PointerLog& Logged(std::string name, Rect rect, unsigned takes, Transform* parent = nullptr) {
    UiRect& r = UiRect::Create(std::move(name), parent != nullptr ? parent : &canvas.transform(), rect);
    r.sceneObject().Add<Image>();
    return r.sceneObject().Add<PointerLog>(received, takes);
  }
  std::vector<std::string> received;
};

TEST_F(UiPointerTest, RectanglesFollowParentsPivotsAndScale) {
  UiRect& panel = UiRect::Create("panel", &canvas.transform(), {100, 50, 400, 200});
  UiRect& child = UiRect::Create("child", &panel.transform(), {10, 20, 100, 40}, {0, 0});
  EXPECT_THAT(panel.canvasRect(), RectNear(Rect{100, 50, 400, 200}));
  EXPECT_THAT(child.canvasRect(), RectNear(Rect{110, 70, 100, 40}));
  EXPECT_EQ(child.rect(), (Rect{10, 20, 100, 40}));

  // Scaling the panel scales it around its centre, its children with it.
  panel.transform().localScale = {2, 2, 1};
  EXPECT_THAT(panel.canvasRect(), RectNear(Rect{-100, -50, 800, 400}));
  EXPECT_THAT(child.canvasRect(), RectNear(Rect{-80, -10, 200, 80}));

  // Moving the pivot keeps the rectangle where it was.
  panel.transform().localScale = {1, 1, 1};
  child.setPivot({1, 1});
  EXPECT_THAT(child.canvasRect(), RectNear(Rect{110, 70, 100, 40}));
  child.setCanvasPosition({500, 500});
  EXPECT_THAT(child.canvasRect(), RectNear(Rect{400, 460, 100, 40}));
}

TEST_F(UiPointerTest, PointerReachesTheTopmostControlUnderIt) {
  Button& below = Add<Button>("below", {0, 0, 200, 200});
  Button& above = Add<Button>("above", {100, 100, 200, 200});  // a later sibling draws on top
  CountClicks(below);
  CountClicks(above);

  events().Tap({150, 150});
  EXPECT_EQ(clicks[&above], 1);
  EXPECT_EQ(clicks[&below], 0);
  events().Tap({50, 50});
  EXPECT_EQ(clicks[&below], 1);

  // Neither a graphic that is no raycast target nor an inactive one blocks.
  Image* aboveImage = above.Find<Image>();
  ASSERT_NE(aboveImage, nullptr);
  aboveImage->takesPointer = false;
  above.takesPointer = false;
  events().Tap({150, 150});
  EXPECT_EQ(clicks[&below], 2);
  aboveImage->takesPointer = true;
  above.takesPointer = true;
  above.sceneObject().setActive(false);
  events().Tap({150, 150});
  EXPECT_EQ(clicks[&below], 3);
  EXPECT_EQ(clicks[&above], 1);
}

TEST_F(UiPointerTest, HigherSortingOrderCanvasIsOnTopWhateverTheCreationOrder) {
  Button& menu = Add<Button>("menu", {0, 0, 400, 400});
  Canvas& under = Canvas::Create("under", -1);
  Canvas& overlay = Canvas::Create("overlay", 5);
  UiRect& shade = UiRect::Create("shade", &under.transform(), {0, 0, 1920, 1080});
  shade.sceneObject().Add<Image>();
  UiRect& veil = UiRect::Create("veil", &overlay.transform(), {0, 0, 1920, 1080});
  veil.sceneObject().Add<Image>();
  CountClicks(menu);

  EXPECT_EQ(events().HitTest({10, 10}), &veil.sceneObject());
  events().Tap({10, 10});
  EXPECT_EQ(clicks[&menu], 0);  // the overlay swallows the touch

  overlay.sceneObject().setActive(false);
  EXPECT_EQ(events().HitTest({10, 10}), &menu.sceneObject());
  std::vector<std::string> names;
  for (UiElement* e : Canvas::DrawOrder()) names.push_back(e->name());
  EXPECT_THAT(names, ElementsAre("shade", "menu", "menu"));  // the menu's image, then its button
}

TEST_F(UiPointerTest, ClickNeedsTheReleaseOverThePressedControl) {
  Button& b = Add<Button>("b", {0, 0, 200, 100});
  Text& label = UiRect::Create("Text", &b.transform(), {0, 0, 200, 100}).sceneObject().Add<Text>();
  CountClicks(b);

  events().Tap({100, 50});  // the label is hit and the press goes up to its button
  EXPECT_EQ(events().HitTest({100, 50}), &label.sceneObject());
  EXPECT_EQ(clicks[&b], 1);

  events().PointerDown({100, 50});
  events().PointerMove({500, 500});
  events().PointerUp({500, 500});
  EXPECT_EQ(clicks[&b], 1);

  // Sliding off and back on before the release still clicks.
  events().Drag({100, 50}, {100, 50}, 2);
  events().PointerDown({10, 10});
  events().PointerMove({600, 600});
  events().PointerUp({150, 60});
  EXPECT_EQ(clicks[&b], 3);

  b.interactable = false;
  events().Tap({100, 50});
  EXPECT_EQ(clicks[&b], 3);
}

TEST_F(UiPointerTest, DragStartsPastTheThresholdAndEndsAtTheRelease) {
  std::vector<std::string> log;
  UiRect& pad = UiRect::Create("pad", &canvas.transform(), {0, 0, 400, 400});
  pad.sceneObject().Add<Image>();
  pad.sceneObject().Add<PointerLog>(log);

  events().PointerDown({100, 100});
  events().PointerMove({105, 100});  // under the 10-pixel threshold
  events().PointerMove({130, 100});
  events().PointerMove({900, 100});  // a drag goes on outside the control
  events().PointerUp({900, 100});
  EXPECT_THAT(log, ElementsAre("pad.down", "pad.begin", "pad.drag 130", "pad.drag 900", "pad.up", "pad.end"));
}

TEST_F(UiPointerTest, ADragTakenByAParentCancelsTheButtonsClick) {
  std::vector<std::string> log;
  UiRect& list = UiRect::Create("list", &canvas.transform(), {0, 0, 400, 400});
  list.sceneObject().Add<Image>();
  list.sceneObject().Add<PointerLog>(log);
  Button& row = Add<Button>("row", {0, 0, 400, 50}, &list.transform());
  CountClicks(row);

  events().Drag({100, 20}, {100, 300});
  EXPECT_EQ(clicks[&row], 0);
  EXPECT_FALSE(row.isPointerDown());
  EXPECT_EQ(log.front(), "list.begin");
  EXPECT_EQ(log.back(), "list.end");
}

// What the row under the pointer takes decides what stops at it; the rest
// goes on up to its panel, which takes everything. What a press was sent to
// keeps its release and click even when it does not take them.
TEST_F(UiPointerTest, EachEventGoesToTheNearestObjectThatTakesIt) {
  PointerLog& panel = Logged("panel", {0, 0, 400, 400}, PointerLog::kAll);
  PointerLog& row = Logged("row", {0, 0, 400, 50}, 0, &panel.transform());
  struct Case {
    const char* what;
    unsigned rowTakes;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"nothing", 0, {"panel.enter", "panel.down", "panel.armed", "panel.up", "panel.click"}},
      {"hover",
       PointerTarget::kEntered | PointerTarget::kLeft,
       {"row.enter", "panel.enter", "panel.down", "panel.armed", "panel.up", "panel.click"}},
      {"the press alone: the release is lost and the click goes to another object, so none",
       PointerTarget::kPressed,
       {"panel.enter", "row.down", "panel.armed"}},
      {"the click alone: the panel has the press, so no click",
       PointerTarget::kClicked,
       {"panel.enter", "panel.down", "panel.armed", "panel.up"}},
      {"press, release and click",
       PointerTarget::kPressed | PointerTarget::kReleased | PointerTarget::kClicked,
       {"panel.enter", "row.down", "panel.armed", "row.up", "row.click"}},
      {"the drag",
       PointerTarget::kDragArmed | PointerTarget::kDragged,
       {"panel.enter", "panel.down", "row.armed", "panel.up", "panel.click"}},
      {"the arming alone: the panel is what would be dragged",
       PointerTarget::kDragArmed,
       {"panel.enter", "panel.down", "panel.armed", "panel.up", "panel.click"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    row.takes = c.rowTakes;
    events().PointerMove({900, 900});
    received.clear();
    events().Tap({100, 20});
    EXPECT_EQ(received, c.expected);
  }
}

// On the object an event stops at, every live target gets it in component
// order, one that throws does not keep it from the others, and a target
// that is not live does not stop the event there.
TEST_F(UiPointerTest, EveryLiveTargetOnTheObjectGetsTheEventInOrder) {
  PointerLog& panel = Logged("panel", {0, 0, 400, 400}, PointerTarget::kPressed);
  PointerLog& a = Logged("pad", {0, 0, 100, 100}, PointerTarget::kPressed, &panel.transform());
  SceneObject& pad = a.sceneObject();
  auto& thrower = pad.Add<ThrowingTarget>();
  auto& b = pad.Add<PointerLog>(received, PointerTarget::kPressed, "b");
  auto& c = pad.Add<PointerLog>(received, PointerTarget::kPressed, "c");
  b.setEnabled(false);

  Log::Clear();
  events().Tap({50, 50});
  EXPECT_THAT(received, ElementsAre("pad.down", "c.down"));
  EXPECT_TRUE(Log::Contains("pointer event handler threw: boom", LogLevel::Error));

  received.clear();
  a.setEnabled(false);
  c.setEnabled(false);
  events().Tap({50, 50});
  EXPECT_THAT(received, ElementsAre());  // the thrower still takes the press
  thrower.setEnabled(false);
  events().Tap({50, 50});
  EXPECT_THAT(received, ElementsAre("panel.down"));
}

TEST_F(UiPointerTest, ADragDropsOnTheNearestObjectUnderThePointerThatTakesADrop) {
  Logged("pad", {0, 0, 100, 100}, PointerTarget::kDragBegan | PointerTarget::kDragged | PointerTarget::kDragEnded);
  PointerLog& bin = Logged("bin", {500, 0, 200, 200}, PointerTarget::kDroppedOn);
  Logged("slot", {500, 0, 100, 100}, 0, &bin.transform());

  events().Drag({50, 50}, {550, 50}, 2);
  EXPECT_THAT(received, ElementsAre("pad.begin", "pad.drag 300", "pad.drag 550", "bin.drop", "pad.end"));

  // No drag, no drop; a drag that ends over nothing that takes a drop just ends.
  received.clear();
  events().Tap({550, 50});
  events().Drag({50, 50}, {300, 300}, 1);
  EXPECT_THAT(received, ElementsAre("pad.begin", "pad.drag 300", "pad.end"));
}

TEST_F(UiPointerTest, SliderJumpsToThePressAndFollowsTheDrag) {
  Slider& s = Add<Slider>("sensibilidade", {100, 500, 400, 40});
  s.setMinValue(1);
  s.setMaxValue(5);
  UiRect& handle = UiRect::Create("Handle", &s.transform(), {0, 0, 20, 40});
  s.handleRect = &handle;
  std::vector<float> seen;
  s.onValueChanged.Connect([&seen](float v) { seen.push_back(v); });

  events().PointerDown({200, 520});  // a quarter along
  EXPECT_FLOAT_EQ(s.value(), 2);
  EXPECT_THAT(handle.canvasRect(), RectNear(Rect{190, 500, 20, 40}));
  events().PointerMove({204, 520});  // a slider follows from the first pixel
  EXPECT_FLOAT_EQ(s.value(), 2.04F);
  events().PointerMove({1000, 520});
  EXPECT_FLOAT_EQ(s.value(), 5);
  events().PointerUp({1000, 520});
  EXPECT_EQ(seen.size(), 3U);

  s.setWholeNumbers(true);
  s.setDirection(SlideDirection::RightToLeft);
  events().Drag({480, 520}, {380, 520});  // from the right end towards the left: up from 1
  EXPECT_FLOAT_EQ(s.value(), 2);
}

TEST_F(UiPointerTest, TwoFingersDragTwoSlidersAtOnce) {
  Slider& gas = Add<Slider>("gas", {0, 0, 100, 100});
  Slider& brake = Add<Slider>("brake", {500, 0, 100, 100});
  // The last argument is the pointer's id. Each finger stays tied to the slider it pressed, so
  // lifting finger 0 must not disturb finger 1.
  events().PointerDown({10, 50}, 0);
  events().PointerDown({510, 50}, 1);
  events().PointerMove({90, 50}, 0);
  events().PointerMove({560, 50}, 1);
  EXPECT_FLOAT_EQ(gas.value(), 0.9F);
  EXPECT_FLOAT_EQ(brake.value(), 0.6F);
  events().PointerUp({90, 50}, 0);
  EXPECT_TRUE(events().IsPointerDown(1));
  EXPECT_FALSE(events().IsPointerDown(0));
  events().PointerMove({520, 50}, 1);
  EXPECT_FLOAT_EQ(brake.value(), 0.2F);
  EXPECT_FLOAT_EQ(gas.value(), 0.9F);
}

TEST_F(UiPointerTest, ScrollbarDragKeepsTheGrabPointUnderTheFinger) {
  Scrollbar& bar = Add<Scrollbar>("bar", {0, 0, 1000, 20});
  bar.setSize(0.2F);
  UiRect& handle = UiRect::Create("Handle", &bar.transform(), {0, 0, 10, 20});
  bar.handleRect = &handle;
  bar.setValue(0.5F);
  EXPECT_THAT(handle.canvasRect(), RectNear(Rect{400, 0, 200, 20}));

  // Grabbed 50 px right of the handle's centre, moved 200 px right.
  events().Drag({550, 10}, {750, 10});
  EXPECT_FLOAT_EQ(bar.value(), 0.75F);
  // A press on the track beside the handle centres it there.
  events().Tap({100, 10});
  EXPECT_FLOAT_EQ(bar.value(), 0.0F);
}

TEST_F(UiPointerTest, HoverHighlightsAndAPressSelects) {
  Button& b = Add<Button>("b", {0, 0, 100, 100});
  events().PointerMove({50, 50});
  EXPECT_EQ(b.currentSelectionState(), ControlState::Highlighted);
  events().PointerMove({500, 500});
  EXPECT_EQ(b.currentSelectionState(), ControlState::Normal);
  events().Tap({50, 50});
  events().PointerMove({500, 500});
  EXPECT_EQ(b.currentSelectionState(), ControlState::Selected);
  events().Tap({800, 800});  // a press elsewhere takes the selection away
  EXPECT_EQ(b.currentSelectionState(), ControlState::Normal);
  // A finger leaves the control when it lifts.
  events().Tap({50, 50}, 3);
  EXPECT_FALSE(b.isPointerInside());
}

}  // namespace
}  // namespace engine::testing
