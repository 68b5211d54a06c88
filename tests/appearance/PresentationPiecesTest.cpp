// The settings' small presentation pieces: the menu's engine-sound silencer,
// the blur scaler, the height-shadow feeder and the occlusion switch.

#include <gtest/gtest.h>

#include <memory>

#include "appearance/BlurScaler.h"
#include "appearance/HeightShadowManager.h"
#include "appearance/MenuAudioManager.h"
#include "appearance/OcclusionCullingTeste.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Material.h"
#include "engine/MaterialOverrides.h"
#include "engine/SceneObject.h"
#include "engine/ScopedService.h"
#include "engine/ShapeRenderer.h"
#include "engine/ui/Image.h"

namespace {

using engine::SceneObject;

// Stands for a car's engine sound: matched by its class name alone.
class EngineSound : public engine::Component {};
// The name begins with the other class's whole name, so a match by prefix or substring would
// silence this component too.
class EngineSoundOptions : public engine::Component {};

// Each test gets an engine of its own, with preferences that are not persistent, so scene objects
// and settings do not pass from one test to the next.
class PresentationTest : public ::testing::Test {
 protected:
  engine::Engine engine{engine::EngineOptions{.persistentPrefs = false}};
};

TEST_F(PresentationTest, TheMenuSilencesEngineSoundsForItsPollingTimeOnly) {
  // EngineSound sits in an unnamed namespace here, and TypeName has to give the bare class name
  // without that qualifier, or the match by name would miss it.
  EXPECT_EQ(MenuAudioManager::TypeName(SceneObject::Create("a").Add<EngineSound>()), "EngineSound");
  auto& early = SceneObject::Create("car1").Add<EngineSound>();
  SceneObject& hidden = SceneObject::Create("car2");
  // The object is switched off before the sound is added, so the pass must also reach components
  // on inactive objects.
  hidden.setActive(false);
  auto& onHidden = hidden.Add<EngineSound>();
  auto& other = SceneObject::Create("car3").Add<EngineSoundOptions>();
  auto& manager = SceneObject::Create("MenuAudioManager").Add<MenuAudioManager>();
  manager.pollingDuration = 1;
  engine.RunFrames(1);
  EXPECT_FALSE(early.enabled());
  EXPECT_FALSE(onHidden.enabled());
  EXPECT_TRUE(other.enabled());  // another class, however alike its name

  // A car spawned while the menu polls is silenced at the next pass...
  engine.RunFrames(30);
  // car4 appears after 31 frames and must be silent by frame 43, while car5 appears after 103
  // frames. The polling time of 1 has to end between those two points for both checks to hold.
  auto& late = SceneObject::Create("car4").Add<EngineSound>();
  engine.RunFrames(12);
  EXPECT_FALSE(late.enabled());
  // ...and one spawned after the polling time keeps its sound.
  engine.RunFrames(60);
  auto& after = SceneObject::Create("car5").Add<EngineSound>();
  engine.RunFrames(30);
  EXPECT_TRUE(after.enabled());
  // Five engine sounds exist by now and four are already disabled, so the result of 1 counts only
  // the sound this pass turned off, the one on car5.
  EXPECT_EQ(manager.DisableRonco(), 1);  // one pass by hand still works
}

// Takes the place of the real screen height, so a test can pick the number of pixels the scaler
// sees.
struct FixedScreen : BlurScaler::ScreenHeight {
  explicit FixedScreen(float h) : h_(h) {}
  [[nodiscard]] float pixels() const override { return h_; }
  float h_;
};

TEST_F(PresentationTest, TheBlurFollowsTheScreensHeight) {
  const struct {
    float screen;
    float strength;
  } cases[] = {{720, 1.2F}, {1440, 2.4F}, {360, 0.6F}};
  // The expected strength is the height divided by 600: 720 gives 1.2, 1440 gives 2.4 and 360
  // gives 0.6.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen);
    engine::ScopedService<BlurScaler::ScreenHeight> screen(engine, std::make_shared<FixedScreen>(c.screen));
    engine::Material blur("Blur");
    SceneObject& panel = SceneObject::Create("blurPanel");
    // The panel stays inactive until the image has its material and the scaler is added, so the
    // scaler starts up with everything it reads in place.
    panel.setActive(false);
    panel.Add<engine::Image>().material = &blur;
    panel.Add<BlurScaler>();
    panel.setActive(true);
    engine.RunFrames(1);
    EXPECT_FLOAT_EQ(blur.GetFloat("_Strength"), c.strength);
    engine::Destroy(panel);
    // This frame lets the destruction finish while blur and the screen service still exist. Both
    // go out of scope at the end of the loop body, and the image holds a plain pointer to blur.
    engine.RunFrames(1);
  }
}

TEST_F(PresentationTest, TheHeightShadowGetsEachMeshsBottomAndHeightOnItsOwnSlots) {
  engine::Material shadow("Ground", std::string(HeightShadowManager::kShader));
  engine::Material plain("Plain");
  auto& tower = SceneObject::Create("tower").Add<engine::ShapeRenderer>();
  tower.mesh = "tower";
  // The bottom is the centre minus half the height: 3 - 4 / 2 = 1, with a range of 4. The later
  // bounds give 0 - 2 / 2 = -1 and a range of 2.
  tower.meshBounds = {.center = {0, 3, 0}, .size = {1, 4, 1}};
  tower.sharedMaterials = {&plain, &shadow};
  auto& noMesh = SceneObject::Create("empty").Add<engine::ShapeRenderer>();
  // This renderer uses the shadow shader but has no mesh, so there are no bounds to feed and it
  // must end up without overrides.
  noMesh.sharedMaterials = {&shadow};
  SceneObject::Create("HeightShadowManager").Add<HeightShadowManager>();
  engine.RunFrames(1);
  engine::MaterialOverrides slot;
  tower.overrides(slot, 1);
  EXPECT_FLOAT_EQ(slot.GetFloat("_MinY"), 1);
  EXPECT_FLOAT_EQ(slot.GetFloat("_RangeY"), 4);
  // The same slot object is read again for material 0, so the call must also clear what material 1
  // left in it.
  tower.overrides(slot, 0);
  EXPECT_FALSE(slot.HasFloat("_MinY"));
  EXPECT_FALSE(noMesh.HasOverrides());
  EXPECT_FALSE(shadow.HasProperty("_MinY"));  // the shared material stays as it is

  tower.meshBounds = {.center = {0, 0, 0}, .size = {1, 2, 1}};  // the mesh changes: the next frame follows
  engine.RunFrames(1);
  tower.overrides(slot, 1);
  EXPECT_FLOAT_EQ(slot.GetFloat("_MinY"), -1);
  EXPECT_FLOAT_EQ(slot.GetFloat("_RangeY"), 2);
}

TEST_F(PresentationTest, TheOcclusionSwitchTurnsCullingOffThenOn) {
  auto& camera = SceneObject::Create("Camera").Add<engine::Camera>();
  auto& toggle = SceneObject::Create("OcclusionCullingTeste").Add<OcclusionCullingTeste>();
  toggle.cam = camera;
  ASSERT_TRUE(camera.useOcclusionCulling);
  // Each call flips the camera's flag, so the second call brings back the state the assertion
  // above requires at the start.
  toggle.OcclusionCulling();
  EXPECT_FALSE(camera.useOcclusionCulling);
  toggle.OcclusionCulling();
  EXPECT_TRUE(camera.useOcclusionCulling);
}

}  // namespace
