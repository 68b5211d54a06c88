// The touch-control layout editor on a small canvas: two movable controls,
// their outlines and resize handles, the editor, and the pointer as the
// touch system delivers it.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "appearance/AtivarContornoBtns.h"
#include "appearance/ControlLayout.h"
#include "appearance/MoveUi.h"
#include "appearance/RedimencionarUi.h"
#include "appearance/UiGirarBoneco.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/UiRect.h"

namespace {

using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

class ControlLayoutTest : public ::testing::Test {
 protected:
  // The frame run after Build lets the new components start, which is when the original position
  // and scale are stored; the first test reads them without running another frame.
  ControlLayoutTest() {
    Build();
    engine.RunFrames(1);
  }

  // The scene: gas at (1700, 800), brake at (1500, 850), each 200×200 with a
  // 50×50 handle beside it (the handle outside the control, so the test
  // can press each alone).
  void Build() {
    // The batch stays open until Build returns, by which time both controls have been added to the
    // editor's lists. The editor has to be created before them because Control writes to it.
    const engine::Engine::WakeBatch batch(engine);
    engine::Canvas& canvas = engine::Canvas::Create("canvas");
    editor = &canvas.sceneObject().Add<AtivarContornoBtns>();
    gas = &Control("gasButton", canvas, {1600, 700, 200, 200});
    brake = &Control("brakeButton", canvas, {1400, 750, 200, 200});
  }

  // Builds a control with its outline and its handle, all three parented to the canvas. The rect
  // gives the top-left corner and the size, while positions are centres: {1600, 700, 200, 200}
  // puts the gas control at (1700, 800). Each call adds one entry to MoveUi and one to
  // imgContornoBtns, so the same index in both belongs to the same control.
  SceneObject& Control(const std::string& name, engine::Canvas& canvas, engine::Rect rect) {
    engine::Image& image = engine::UiRect::Create(name, &canvas.transform(), rect).sceneObject().Add<engine::Image>();
    SceneObject& control = image.sceneObject();
    editor->MoveUi.emplace_back(control.Add<MoveUi>());
    engine::Image& outline =
        engine::UiRect::Create(name + "Contorno", &canvas.transform(), rect).sceneObject().Add<engine::Image>();
    // The outline covers exactly the control's rect, so if it took the pointer it could catch the
    // presses meant for the control.
    outline.takesPointer = false;
    outline.sceneObject().setActive(false);
    editor->imgContornoBtns.emplace_back(outline.sceneObject());
    // For the gas control this is {1800, 650, 50, 50}, centred on (1825, 675): above the control
    // and to its right, touching it only at a corner.
    engine::Image& handle =
        engine::UiRect::Create(name + "Handle", &canvas.transform(), {rect.x + rect.width, rect.y - 50, 50, 50})
            .sceneObject()
            .Add<engine::Image>();
    handle.sceneObject().Add<RedimencionarUi>().btnFilho = &control;
    handles[name] = &handle.sceneObject();
    return control;
  }

  static Vector2 At(const SceneObject& o) { return MoveUi::PositionOf(o); }
  // The handle is a sibling of the control and not its child, so its place does not follow from
  // the control's; tests read it from the canvas rect.
  Vector2 HandleCentre(const std::string& control) {
    return engine::UiRect::Of(*handles.at(control)).canvasRect().center();
  }
  engine::PointerRouter& router() { return engine::PointerRouter::current(); }
  engine::Prefs& prefs() { return engine.prefs(); }

  // Holds the prefs in memory for the length of one test. They outlast the scene objects, so a
  // second Build in the same test meets the layout stored by the first.
  engine::Engine engine{engine::EngineOptions{.persistentPrefs = false}};
  AtivarContornoBtns* editor = nullptr;
  SceneObject* gas = nullptr;
  SceneObject* brake = nullptr;
  std::map<std::string, SceneObject*> handles;
};

TEST_F(ControlLayoutTest, FirstStartRemembersTheScenePlaceAndScale) {
  EXPECT_EQ(ControlLayout::OriginalPosition("gasButton"), (Vector2{1700, 800}));
  EXPECT_EQ(ControlLayout::OriginalScale("gasButton"), 1.0F);
  // Position and Scale stay empty until a layout has been stored; the original values are kept
  // apart from them.
  EXPECT_FALSE(ControlLayout::Position("gasButton"));
  EXPECT_FALSE(ControlLayout::Scale("gasButton"));
}

TEST_F(ControlLayoutTest, EditModeShowsOutlinesAndLetsControlsFollowTheFinger) {
  editor->ChamarContorno();
  for (const auto& outline : editor->imgContornoBtns) EXPECT_TRUE(outline->isActiveSelf());
  router().Drag({1700, 800}, {900, 400}, 8, 0);
  EXPECT_EQ(At(*gas), (Vector2{900, 400}));
  EXPECT_EQ(ControlLayout::Position("gasButton"), (Vector2{900, 400}));
  EXPECT_EQ(At(*brake), (Vector2{1500, 850})) << "only the control dragged moves";

  editor->DesativarContorno();
  for (const auto& outline : editor->imgContornoBtns) EXPECT_FALSE(outline->isActiveSelf());
  // Starts where the control now stands, so it would move if leaving edit mode had not stopped it.
  router().Drag({900, 400}, {300, 300}, 8, 0);
  EXPECT_EQ(At(*gas), (Vector2{900, 400}));
}

// The release writes the position even though nothing moved, so a stored position does not prove
// that the control was ever edited.
TEST_F(ControlLayoutTest, ADragEndedOutsideEditModeStoresTheUnchangedPlace) {
  router().Drag({1500, 850}, {1100, 850}, 8, 1);
  EXPECT_EQ(At(*brake), (Vector2{1500, 850}));
  EXPECT_EQ(ControlLayout::Position("brakeButton"), (Vector2{1500, 850}));
}

TEST_F(ControlLayoutTest, TheHandleScalesByTheVerticalDragFromItsOwnScale) {
  // Canvas y grows downwards: a negative dy is a drag upwards.
  struct Case {
    float dy;
    float scale;
  };
  // The scale is 1 - dy / 100, held between 0.6 and 4: -20 gives 1.2, -500 would give 6 and stops
  // at 4, and 100 would give 0 and stops at 0.6. Nothing is reset between cases, so -20 giving 1.2
  // right after a 4 shows that a drag does not build on the control's current scale.
  const Case cases[] = {{-100, 2.0F}, {-300, 4.0F}, {-500, 4.0F}, {-20, 1.2F}, {40, 0.6F}, {100, 0.6F}, {30, 0.7F}};
  const Vector2 from = HandleCentre("gasButton");
  for (const Case& c : cases) {
    router().Drag(from, {from.x, from.y + c.dy}, 5, 2);
    EXPECT_NEAR(gas->transform().localScale.x, c.scale, 1e-5F) << "dy " << c.dy;
    EXPECT_NEAR(gas->transform().localScale.z, c.scale, 1e-5F);
    EXPECT_NEAR(*ControlLayout::Scale("gasButton"), c.scale, 1e-5F);
  }
  // Here the drag is passed as positive upwards, the opposite sign to dy. The limit holds without
  // any drag too: 5 comes back as 4.
  EXPECT_EQ(RedimencionarUi::ScaleFor({1, 1, 1}, 100), (Vector3{2, 2, 2}));
  EXPECT_FLOAT_EQ(RedimencionarUi::ScaleFor({5, 5, 5}, 0).x, 4.0F);
}

TEST_F(ControlLayoutTest, ResetPutsBackTheFirstSeenLayoutAndForgetsTheStoredOne) {
  editor->ChamarContorno();
  router().Drag({1700, 800}, {500, 500}, 8, 0);
  const Vector2 handle = HandleCentre("gasButton");
  router().Drag(handle, {handle.x, handle.y - 100}, 5, 0);
  // Makes sure there is a changed scale for the reset to undo.
  ASSERT_FLOAT_EQ(gas->transform().localScale.x, 2.0F);

  editor->ResetButton();
  EXPECT_EQ(At(*gas), (Vector2{1700, 800}));
  EXPECT_EQ(gas->transform().localScale, (Vector3{1, 1, 1}));
  for (const char* suffix : {"ButtonPosX", "ButtonPosY", "ButtonScaleX"}) {
    EXPECT_FALSE(prefs().HasKey(std::string("gasButton") + suffix)) << suffix;
  }
  // The original values survive the reset, so it can be used again after later edits.
  EXPECT_EQ(ControlLayout::OriginalPosition("gasButton"), (Vector2{1700, 800}));
}

TEST_F(ControlLayoutTest, TheNextStartRestoresThePlaceAndOnlyTheEditorRestoresTheScale) {
  editor->ChamarContorno();
  router().Drag({1700, 800}, {500, 500}, 8, 0);
  const Vector2 handle = HandleCentre("gasButton");
  // 50 upwards gives 1 + 50 / 100 = 1.5, the scale expected at the end of the test.
  router().Drag(handle, {handle.x, handle.y - 50}, 5, 0);
  const float first = *ControlLayout::OriginalScale("gasButton");

  // The scene again, on the same store: a control on its own takes its
  // place but not its scale...
  SceneObject& lone = engine::UiRect::Create("gasButton", nullptr, {1600, 700, 200, 200}).sceneObject();
  // Stored layouts are keyed by object name, so this object shares the entries of the gas control
  // though it has no canvas and no editor.
  lone.Add<MoveUi>();
  engine.RunFrames(1);
  EXPECT_EQ(At(lone), (Vector2{500, 500}));
  EXPECT_EQ(lone.transform().localScale.x, 1.0F);
  // ...which the editor gives it when it starts.
  engine::Destroy(editor->sceneObject());
  // The editor sits on the canvas object, so the controls parented to that canvas go with it. The
  // fixture's pointers must not be used again until Build has set them anew.
  engine.RunFrames(1);
  Build();
  engine.RunFrames(1);
  EXPECT_EQ(At(*gas), (Vector2{500, 500}));
  EXPECT_FLOAT_EQ(gas->transform().localScale.x, 1.5F);
  EXPECT_EQ(ControlLayout::OriginalScale("gasButton"), first) << "the first-seen values are written once";
  EXPECT_EQ(ControlLayout::OriginalPosition("gasButton"), (Vector2{1700, 800}));
}

TEST_F(ControlLayoutTest, TheBackdropSwallowsDrags) {
  engine::Canvas& canvas = engine::Canvas::Create("fundoCanvas");
  SceneObject& backdrop = engine::UiRect::Create("fundo", &canvas.transform(), {0, 0, 1920, 1080}).sceneObject();
  backdrop.Add<engine::Image>();
  backdrop.Add<UiGirarBoneco>();
  // Down and move are sent separately, so that the pointer is still held when its dragged object
  // is read.
  router().PointerDown({100, 100}, 3);
  router().PointerMove({400, 100}, 3);
  const engine::PointerEvent* p = router().pointer(3);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->draggedObject.get(), &backdrop);
  router().PointerUp({400, 100}, 3);
  EXPECT_EQ(At(*gas), (Vector2{1700, 800}));
}

}  // namespace
