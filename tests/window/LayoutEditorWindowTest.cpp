// The race's touch-control layout editor in a real window: a finger moves a
// control, the mouse resizes it, and the control is drawn where the layout
// put it.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "app/window/DesktopWindow.h"
#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "scenes/RaceSceneControls.h"
#include "tests/window/WindowFixture.h"

namespace {

constexpr engine::Color kBackdrop{0.1F, 0.2F, 0.5F, 1};
constexpr engine::Color kOutline{0.95F, 0.62F, 0.05F, 1};

void BuildRaceControls() {
  engine::Canvas& canvas = engine::Canvas::Create("hudCanvas");
  engine::UiRect::Create("backdrop", &canvas.transform(), {0, 0, 1920, 1080}).sceneObject().Add<engine::Image>().color =
      kBackdrop;
  (void)RaceSceneControls::Build(canvas.transform());
}

class LayoutEditorWindowTest : public WindowFixture {
 protected:
  std::vector<engine::SceneDefinition> Scenes() override { return {{"Controls", BuildRaceControls}}; }

  engine::SceneObject& Object(const std::string& name) {
    for (engine::UiRect* r : engine_->FindAllInScene<engine::UiRect>(true)) {
      if (r->name() == name) return r->sceneObject();
    }
    throw std::runtime_error("no " + name);
  }
  engine::Rect Drawn(const std::string& name) { return engine::UiRect::Of(Object(name)).canvasRect(); }
  engine::Vector2 At(const std::string& name) { return WindowPoint(Drawn(name).center()); }
};

TEST_F(LayoutEditorWindowTest, AFingerMovesAControlAndTheMouseResizesIt) {
  StepFrames(2);
  window_->PushMouseClick(At("btnEditarControles"));
  StepFrames(2);
  ASSERT_TRUE(Object("gasButtonContorno").isActiveInTree());

  // A finger carries the gas pedal to the middle of the screen.
  const engine::Vector2 target{960, 600};
  window_->PushFinger(3, At("gasButton"), DesktopWindow::Finger::Down);
  StepFrames(1);
  const engine::Vector2 start{1780, 855};
  for (int i = 1; i <= 5; ++i) {
    const float t = static_cast<float>(i) / 5.0F;
    window_->PushFinger(3, WindowPoint({start.x + (target.x - start.x) * t, start.y + (target.y - start.y) * t}),
                        DesktopWindow::Finger::Move);
    StepFrames(1);
  }
  window_->PushFinger(3, WindowPoint(target), DesktopWindow::Finger::Up);
  StepFrames(1);
  EXPECT_NEAR(Drawn("gasButton").center().x, target.x, 3.0F);
  EXPECT_NEAR(Drawn("gasButton").center().y, target.y, 3.0F);

  // The mouse drags its handle 100 canvas pixels up: twice the size.
  const engine::Vector2 handle = Drawn("gasButtonRedimensionar").center();
  window_->PushMouseButton(WindowPoint(handle), true);
  StepFrames(1);
  for (int i = 1; i <= 5; ++i) {
    window_->PushMouseMove(WindowPoint({handle.x, handle.y - 20.0F * static_cast<float>(i)}));
    StepFrames(1);
  }
  window_->PushMouseButton(WindowPoint({handle.x, handle.y - 100}), false);
  StepFrames(2);
  const engine::Rect grown = Drawn("gasButton");
  EXPECT_NEAR(grown.width, 400.0F, 8.0F);
  EXPECT_NEAR(grown.height, 660.0F, 13.0F);

  // Drawn there: the outline's left edge at the new rectangle, and where the
  // pedal stood before nothing but what lies behind the controls.
  const RgbImage shot = Screenshot("layout-editor");
  EXPECT_TRUE(Near(PixelAt(shot, WindowPoint({grown.x + 3, grown.y + grown.height / 2})), kOutline, 40));
  const auto empty = PixelAt(shot, WindowPoint({960, 150}));
  EXPECT_EQ(PixelAt(shot, WindowPoint({1860, 1000})), empty);
}

}  // namespace
