/*
 * Runs the engine's shared services (assets, materials, quality levels, vibration, platform calls)
 * and checks what they record or return. Most cases use the `engine` of EngineTest: they act
 * through static calls or current(), then read the resulting state back through the same service.
 * Errors show up as log entries, so cases that look for one clear the log beforehand to rule out
 * an earlier match. The last case makes two engines in turn, because it is about what the first
 * leaves to the second.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Assets.h"
#include "engine/AudioClip.h"
#include "engine/Camera.h"
#include "engine/GraphicsQuality.h"
#include "engine/Log.h"
#include "engine/MaterialLibrary.h"
#include "engine/Platform.h"
#include "engine/ShapeRenderer.h"
#include "engine/Vibrator.h"
#include "tests/engine/EngineFixture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

class StandInTest : public EngineTest {};

// ---- resources

TEST_F(StandInTest, ResourcesLoadChecksTheType) {
  Log::Clear();
  Assets::Create<AudioClip>("Audio/zebra", "zebra", 0.4F);
  // No material has been created yet, so the lookup by name has nothing to give, and Add answers
  // with a logged error.
  Assets::Add("Materials/celta", MaterialLibrary::current().FindShared("none"));  // refused: empty
  EXPECT_TRUE(Log::Contains("refused an empty asset", LogLevel::Error));

  AudioClip* clip = Assets::Load<AudioClip>("Audio/zebra");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->length(), 0.4F);

  Log::Clear();
  // A wrong type and a missing path both return null; only the log text tells the caller which it
  // was.
  EXPECT_EQ(Assets::Load<Material>("Audio/zebra"), nullptr);
  EXPECT_TRUE(Log::Contains("is a engine::AudioClip, not a engine::Material", LogLevel::Error));
  EXPECT_EQ(Assets::Load<AudioClip>("Audio/none"), nullptr);
  EXPECT_TRUE(Log::Contains("no asset at 'Audio/none'", LogLevel::Error));

  Assets::Create<AudioClip>("Audio/gear", "gear", 0.1F);
  // The clip created second comes first: the paths are expected in alphabetical order, not in
  // order of creation.
  EXPECT_THAT(Assets::Paths("Audio/"), ElementsAre("Audio/gear", "Audio/zebra"));
  EXPECT_TRUE(Assets::Remove("Audio/gear"));
  EXPECT_FALSE(Assets::Has("Audio/gear"));
}

// ---- materials and renderers

TEST_F(StandInTest, SharedMaterialColoursSurviveASceneLoad) {
  const Color painted{0.9F, 0.1F, 0.1F, 1};
  // Both scenes ask for the same material name but only the first one paints it, so the colour
  // read in the second must come from the library's entry.
  engine.SetBuildList({{"menu",
                        [painted] {
                          auto& body = SceneObject::Create("celta").Add<ShapeRenderer>();
                          body.setMaterial(&MaterialLibrary::current().GetOrCreate("celtaBody"));
                          body.material()->setColor(painted);
                        }},
                       {"race", [] {
                          auto& body = SceneObject::Create("celta").Add<ShapeRenderer>();
                          body.setMaterial(&MaterialLibrary::current().GetOrCreate("celtaBody"));
                        }}});
  engine.SwitchSceneNow(0);
  engine.SwitchSceneNow(1);
  auto* body = FindInScene<ShapeRenderer>();
  ASSERT_NE(body, nullptr);
  ASSERT_NE(body->material(), nullptr);
  EXPECT_EQ(body->material()->color(), painted);
  // One entry after two GetOrCreate calls: the second scene was given the existing material, and
  // painting through the renderer made no extra one.
  EXPECT_EQ(MaterialLibrary::current().count(), 1U);
}

TEST_F(StandInTest, PropertyBlocksOverrideOneRendererOnly) {
  Material& shadow = MaterialLibrary::current().GetOrCreate("asphalt", "Custom/AutoHeightShadow");
  shadow.SetFloat("_MinY", -1);
  auto& a = SceneObject::Create("a").Add<ShapeRenderer>();
  auto& b = SceneObject::Create("b").Add<ShapeRenderer>();
  // Slot 1 is left null on both renderers, to show what a lookup gives when there is no material
  // to fall back on.
  for (ShapeRenderer* r : {&a, &b}) r->sharedMaterials = {&shadow, nullptr};

  MaterialOverrides block;
  a.overrides(block, 0);
  EXPECT_TRUE(block.isEmpty());
  block.SetFloat("_MinY", 0.25F);
  a.SetOverrides(block, 0);
  MaterialOverrides whole;
  whole.SetFloat("_MinY", 7);
  whole.SetColor("_Color", Color::green());
  a.SetOverrides(whole);

  EXPECT_EQ(a.ResolvedFloat(0, "_MinY"), 0.25F);  // the slot's block first
  EXPECT_EQ(a.ResolvedFloat(1, "_MinY"), 7);      // then the renderer's
  // The search goes property by property: slot 0 has its own block, but that block lacks _Color,
  // so the renderer's block supplies it.
  EXPECT_EQ(a.ResolvedColor(0, "_Color"), Color::green());
  EXPECT_EQ(b.ResolvedFloat(0, "_MinY"), -1);  // then the shared material
  EXPECT_EQ(b.ResolvedFloat(1, "_MinY"), 0);   // an empty slot has nothing
  EXPECT_EQ(shadow.GetFloat("_MinY"), -1);

  Log::Clear();
  // The renderer has slots 0 and 1, so 2 is the first index out of range; it is reported in the
  // log.
  a.SetOverrides(block, 2);
  EXPECT_TRUE(Log::Contains("no material slot 2", LogLevel::Error));
}

TEST_F(StandInTest, MaterialPropertiesByName) {
  Material m("blur", "UI/Blur");
  EXPECT_TRUE(m.HasProperty("_Color"));
  EXPECT_EQ(m.color(), Color::white());
  EXPECT_FALSE(m.HasProperty("_Strength"));
  // An absent float reads as 0, so only HasProperty can tell a property that was never set from
  // one set to 0.
  EXPECT_EQ(m.GetFloat("_Strength"), 0);
  m.SetFloat("_Strength", 1.8F);
  EXPECT_TRUE(m.HasProperty("_Strength"));
  EXPECT_EQ(m.GetFloat("_Strength"), 1.8F);
  Material copy("copy");
  // Copying brings over the shader along with the properties, but the target keeps its own name.
  copy.CopyPropertiesFrom(m);
  EXPECT_EQ(copy.shaderName(), "UI/Blur");
  EXPECT_EQ(copy.GetFloat("_Strength"), 1.8F);
  EXPECT_EQ(copy.name(), "copy");
}

TEST_F(StandInTest, MeshBoundsInTheWorld) {
  auto& r = SceneObject::Create("wheel").Add<ShapeRenderer>();
  r.mesh = "wheel";
  // Given as centre and size: the lowest y is 0.5 - 1/2 = 0, so the mesh stands on its origin.
  r.meshBounds = {{0, 0.5F, 0}, {2, 1, 4}};
  EXPECT_EQ(r.meshBounds.min().y, 0);
  r.transform().localPosition = {10, 0, 0};
  r.transform().localScale = {2, 2, 2};
  r.transform().setLocalEulerAngles({0, 90, 0});
  // Scaling makes the size {4, 2, 8}, then the quarter turn about y swaps x and z to give {8, 2,
  // 4}. The centre's height doubles from 0.5 to 1.
  const Bounds world = r.worldBounds();
  EXPECT_NEAR(world.center.x, 10, 1e-4);
  EXPECT_NEAR(world.center.y, 1, 1e-4);
  EXPECT_NEAR(world.size.x, 8, 1e-4);  // the long side now lies along x
  EXPECT_NEAR(world.size.z, 4, 1e-4);
}

TEST_F(StandInTest, PrimaryCameraIsTheActiveOneTaggedSo) {
  EXPECT_EQ(Camera::primary(), nullptr);
  SceneObject::Create("hood").Add<Camera>();
  SceneObject& chase = SceneObject::Create("chase");
  chase.setTag(std::string(Camera::kPrimaryTag));
  Camera& cam = chase.Add<Camera>();
  EXPECT_EQ(Camera::primary(), &cam);
  cam.useOcclusionCulling = false;
  // The untagged hood camera is still active, yet it does not step in when the tagged one goes.
  chase.setActive(false);
  EXPECT_EQ(Camera::primary(), nullptr);
}

// ---- platform

TEST_F(StandInTest, VibrationsAreRecordedWithTheirTimeAndPassedToTheHook) {
  int rumbles = 0;
  Vibrator::current().onVibrate = [&rumbles] { ++rumbles; };
  Vibrator::Vibrate();
  // Half a second in steps of 0.1 is five frames, hence frame 5 for the second vibration.
  engine.Advance(0.5, 0.1);
  Vibrator::Vibrate();
  const auto& recent = Vibrator::current().recentVibrations();
  ASSERT_EQ(recent.size(), 2U);
  EXPECT_NEAR(recent[1].realTime - recent[0].realTime, 0.5, 1e-6);
  EXPECT_EQ(recent[1].frame, 5);
  EXPECT_EQ(rumbles, 2);
  // The list of recent vibrations is capped, but the count goes on: the 2 above plus
  // kKeptVibrations + 10 gives kKeptVibrations + 12.
  for (std::size_t i = 0; i < Vibrator::kKeptVibrations + 10; ++i) Vibrator::Vibrate();
  EXPECT_EQ(Vibrator::current().recentVibrations().size(), Vibrator::kKeptVibrations);
  EXPECT_EQ(Vibrator::current().vibrationCount(), Vibrator::kKeptVibrations + 12);
}

TEST_F(StandInTest, QualityLevelIsClampedToTheList) {
  std::vector<int> applied;
  GraphicsQuality::current().onLevelChanged = [&applied](const GraphicsQuality::Change& c) {
    applied.push_back(c.level);
  };
  EXPECT_EQ(GraphicsQuality::level(), 1);
  GraphicsQuality::SetLevel(2);
  GraphicsQuality::SetLevel(9, false);
  GraphicsQuality::SetLevel(-3);
  // Request 9 is clamped to 2 and -3 to 0. The hook runs for the second call too, although the
  // level was already 2.
  EXPECT_THAT(applied, ElementsAre(2, 2, 0));
  EXPECT_FALSE(GraphicsQuality::current().changes()[1].applyExpensiveChanges);
  GraphicsQuality::SetNames({"Only"});
  EXPECT_EQ(GraphicsQuality::level(), 0);
  // An empty list still leaves one name, so there is a level for index 0 to refer to.
  GraphicsQuality::SetNames({});
  EXPECT_EQ(GraphicsQuality::names().size(), 1U);
}

TEST_F(StandInTest, ApplicationRecordsAddressesAndQuitsThroughTheEngine) {
  std::vector<std::string> opened;
  Platform::current().onOpenUrl = [&opened](const std::string& url) { opened.push_back(url); };
  Platform::OpenAddress("https://example.org/autodromo");
  // An empty address is neither recorded nor passed to the hook, so both lists hold just the first
  // one.
  Platform::OpenAddress("");
  EXPECT_THAT(Platform::openedUrls(), ElementsAre("https://example.org/autodromo"));
  EXPECT_EQ(opened, Platform::openedUrls());

  Platform::setTargetFrameRate(30);
  EXPECT_EQ(Platform::targetFrameRate(), 30);
  EXPECT_FALSE(Platform::platform().empty());

  EXPECT_FALSE(engine.quitRequested());
  // Quitting raises a request on the engine and returns, so the test can go on to read it.
  Platform::Quit();
  EXPECT_TRUE(engine.quitRequested());
}

// A plain TEST, since the fixture would bring an engine of its own. The inner block ends the first
// engine before the second is built.
TEST(StandInRun, EveryEngineStartsWithCleanStandIns) {
  {
    Engine first(EngineOptions{.persistentPrefs = false});
    Vibrator::Vibrate();
    Platform::OpenAddress("https://example.org");
    MaterialLibrary::current().GetOrCreate("x");
    Assets::Create<AudioClip>("a", "a", 1.0F);
    GraphicsQuality::SetLevel(0);
  }
  Engine second(EngineOptions{.persistentPrefs = false});
  // Each check below answers one change made under the first engine; the quality level is back at
  // 1 after being set to 0.
  EXPECT_EQ(Vibrator::current().vibrationCount(), 0U);
  EXPECT_TRUE(Platform::openedUrls().empty());
  EXPECT_EQ(MaterialLibrary::current().count(), 0U);
  EXPECT_FALSE(Assets::Has("a"));
  EXPECT_EQ(GraphicsQuality::level(), 1);
}

}  // namespace
}  // namespace engine::testing
