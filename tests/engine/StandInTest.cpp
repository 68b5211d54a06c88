/*
 * Checks the engine's services around a game: assets by path, shared materials and renderer
 * overrides, the main camera, vibration, quality levels and application requests. These services
 * are reached through static calls or `current()`, so their state belongs to the running engine
 * and not to an object the test holds. Most tests change a service, then read back its records,
 * its hook or the log. The last one builds two engines in turn to show that nothing carries over
 * from the first to the second.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Application.h"
#include "engine/AudioClip.h"
#include "engine/Camera.h"
#include "engine/Handheld.h"
#include "engine/Log.h"
#include "engine/MaterialLibrary.h"
#include "engine/MeshRenderer.h"
#include "engine/QualitySettings.h"
#include "engine/Resources.h"
#include "tests/engine/EngineFixture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

class StandInTest : public EngineTest {};

// ---- resources

TEST_F(StandInTest, ResourcesLoadChecksTheType) {
  // Emptied first, so that the log checks below match messages from this test's own calls.
  Log::Clear();
  Resources::Create<AudioClip>("Audio/zebra", "zebra", 0.4F);
  Resources::Add("Materials/celta", MaterialLibrary::current().FindShared("none"));  // refused: empty
  EXPECT_TRUE(Log::Contains("refused an empty asset", LogLevel::Error));

  AudioClip* clip = Resources::Load<AudioClip>("Audio/zebra");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->length(), 0.4F);

  Log::Clear();
  // A wrong type and a missing path both give null, and just the logged error tells them apart.
  // Callers must check the pointer before use.
  EXPECT_EQ(Resources::Load<Material>("Audio/zebra"), nullptr);
  EXPECT_TRUE(Log::Contains("is a engine::AudioClip, not a engine::Material", LogLevel::Error));
  EXPECT_EQ(Resources::Load<AudioClip>("Audio/none"), nullptr);
  EXPECT_TRUE(Log::Contains("no asset at 'Audio/none'", LogLevel::Error));

  Resources::Create<AudioClip>("Audio/gear", "gear", 0.1F);
  // Paths come back in alphabetical order, not in the order of creation: "gear" was added after
  // "zebra".
  EXPECT_THAT(Resources::Paths("Audio/"), ElementsAre("Audio/gear", "Audio/zebra"));
  EXPECT_TRUE(Resources::Remove("Audio/gear"));
  EXPECT_FALSE(Resources::Has("Audio/gear"));
}

// ---- materials and renderers

TEST_F(StandInTest, SharedMaterialColoursSurviveASceneLoad) {
  const Color painted{0.9F, 0.1F, 0.1F, 1};
  // Scenes are loaded by their index in this list, and a builder runs at load time, which is why
  // `painted` is captured by value. The "race" builder asks for the same material name but sets no
  // colour, so the colour found after the second load must have come through the library.
  engine.SetBuildList({{"menu",
                        [painted] {
                          auto& body = GameObject::Create("celta").AddComponent<MeshRenderer>();
                          body.setSharedMaterial(&MaterialLibrary::current().GetOrCreate("celtaBody"));
                          body.sharedMaterial()->setColor(painted);
                        }},
                       {"race", [] {
                          auto& body = GameObject::Create("celta").AddComponent<MeshRenderer>();
                          body.setSharedMaterial(&MaterialLibrary::current().GetOrCreate("celtaBody"));
                        }}});
  engine.LoadSceneNow(0);
  engine.LoadSceneNow(1);
  auto* body = FindObjectOfType<MeshRenderer>();
  ASSERT_NE(body, nullptr);
  ASSERT_NE(body->sharedMaterial(), nullptr);
  EXPECT_EQ(body->sharedMaterial()->color(), painted);
  // Both scenes asked for "celtaBody" and got one shared entry, not one per load.
  EXPECT_EQ(MaterialLibrary::current().count(), 1U);
}

TEST_F(StandInTest, PropertyBlocksOverrideOneRendererOnly) {
  Material& shadow = MaterialLibrary::current().GetOrCreate("asphalt", "Custom/AutoHeightShadow");
  shadow.SetFloat("_MinY", -1);
  auto& a = GameObject::Create("a").AddComponent<MeshRenderer>();
  auto& b = GameObject::Create("b").AddComponent<MeshRenderer>();
  // Both renderers get two slots, the second without a material, so the lookups below can also end
  // with nothing found.
  for (MeshRenderer* r : {&a, &b}) r->sharedMaterials = {&shadow, nullptr};

  MaterialPropertyBlock block;
  // A slot that has no block of its own hands back an empty one.
  a.GetPropertyBlock(block, 0);
  EXPECT_TRUE(block.isEmpty());
  block.SetFloat("_MinY", 0.25F);
  a.SetPropertyBlock(block, 0);
  MaterialPropertyBlock whole;
  whole.SetFloat("_MinY", 7);
  whole.SetColor("_Color", Color::green());
  a.SetPropertyBlock(whole);

  EXPECT_EQ(a.ResolvedFloat(0, "_MinY"), 0.25F);  // the slot's block first
  EXPECT_EQ(a.ResolvedFloat(1, "_MinY"), 7);      // then the renderer's
  // The fall-through goes property by property: slot 0 has its own block, but that block holds no
  // colour, so the renderer's block answers.
  EXPECT_EQ(a.ResolvedColor(0, "_Color"), Color::green());
  EXPECT_EQ(b.ResolvedFloat(0, "_MinY"), -1);  // then the shared material
  EXPECT_EQ(b.ResolvedFloat(1, "_MinY"), 0);   // an empty slot has nothing
  // Overrides stay on the renderer. The shared material keeps its -1, or `b` would have changed
  // too.
  EXPECT_EQ(shadow.GetFloat("_MinY"), -1);

  Log::Clear();
  // There are two slots, so index 2 is the first one past the end; it is reported in the log.
  a.SetPropertyBlock(block, 2);
  EXPECT_TRUE(Log::Contains("no material slot 2", LogLevel::Error));
}

TEST_F(StandInTest, MaterialPropertiesByName) {
  Material m("blur", "UI/Blur");
  EXPECT_TRUE(m.HasProperty("_Color"));
  EXPECT_EQ(m.color(), Color::white());
  EXPECT_FALSE(m.HasProperty("_Strength"));
  // An unset float reads as 0, so HasProperty is what tells "unset" from "set to 0".
  EXPECT_EQ(m.GetFloat("_Strength"), 0);
  m.SetFloat("_Strength", 1.8F);
  EXPECT_TRUE(m.HasProperty("_Strength"));
  EXPECT_EQ(m.GetFloat("_Strength"), 1.8F);
  // Copying takes over the shader and the property values but leaves the target's own name alone.
  Material copy("copy");
  copy.CopyPropertiesFrom(m);
  EXPECT_EQ(copy.shaderName(), "UI/Blur");
  EXPECT_EQ(copy.GetFloat("_Strength"), 1.8F);
  EXPECT_EQ(copy.name(), "copy");
}

TEST_F(StandInTest, MeshBoundsInTheWorld) {
  auto& r = GameObject::Create("wheel").AddComponent<MeshRenderer>();
  r.mesh = "wheel";
  // Bounds are a centre and a full size, so the lowest y is 0.5 - 1 / 2 = 0.
  r.meshBounds = {{0, 0.5F, 0}, {2, 1, 4}};
  EXPECT_EQ(r.meshBounds.min().y, 0);
  r.transform().localPosition = {10, 0, 0};
  r.transform().localScale = {2, 2, 2};
  r.transform().setLocalEulerAngles({0, 90, 0});
  // The size {2, 1, 4} doubles to {4, 2, 8}, and the quarter turn about y swaps x and z, giving 8
  // and 4. The centre's y of 0.5 doubles to 1, and the position adds 10 to x.
  const Bounds world = r.worldBounds();
  EXPECT_NEAR(world.center.x, 10, 1e-4);
  EXPECT_NEAR(world.center.y, 1, 1e-4);
  EXPECT_NEAR(world.size.x, 8, 1e-4);  // the long side now lies along x
  EXPECT_NEAR(world.size.z, 4, 1e-4);
}

TEST_F(StandInTest, MainCameraIsTheActiveOneTaggedSo) {
  EXPECT_EQ(Camera::main(), nullptr);
  // This camera is active but untagged, so it must not be picked as the main one.
  GameObject::Create("hood").AddComponent<Camera>();
  GameObject& chase = GameObject::Create("chase");
  chase.setTag("MainCamera");
  Camera& cam = chase.AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), &cam);
  cam.useOcclusionCulling = false;
  // The tag stays on the object; being inactive is enough to take the camera out of the search.
  chase.SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

// ---- platform

TEST_F(StandInTest, VibrationsAreRecordedWithTheirTimeAndPassedToTheHook) {
  int rumbles = 0;
  Handheld::current().onVibrate = [&rumbles] { ++rumbles; };
  Handheld::Vibrate();
  // Half a second in steps of 0.1 s makes five frames, hence frame 5 for the second vibration.
  engine.Advance(0.5, 0.1);
  Handheld::Vibrate();
  const auto& recent = Handheld::current().recentVibrations();
  ASSERT_EQ(recent.size(), 2U);
  EXPECT_NEAR(recent[1].unscaledTime - recent[0].unscaledTime, 0.5, 1e-6);
  EXPECT_EQ(recent[1].frame, 5);
  EXPECT_EQ(rumbles, 2);
  // The list of recent vibrations is capped, while the count goes on: 2 earlier ones plus
  // kKeptVibrations + 10 here gives kKeptVibrations + 12.
  for (std::size_t i = 0; i < Handheld::kKeptVibrations + 10; ++i) Handheld::Vibrate();
  EXPECT_EQ(Handheld::current().recentVibrations().size(), Handheld::kKeptVibrations);
  EXPECT_EQ(Handheld::current().vibrationCount(), Handheld::kKeptVibrations + 12);
}

TEST_F(StandInTest, QualityLevelIsClampedToTheList) {
  std::vector<int> applied;
  QualitySettings::current().onLevelChanged = [&applied](const QualitySettings::Change& c) {
    applied.push_back(c.level);
  };
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
  QualitySettings::SetQualityLevel(2);
  QualitySettings::SetQualityLevel(9, false);
  QualitySettings::SetQualityLevel(-3);
  // 9 is clamped to the last level, 2, and -3 to 0. The hook also runs for the second call,
  // although the level was 2 already.
  EXPECT_THAT(applied, ElementsAre(2, 2, 0));
  EXPECT_FALSE(QualitySettings::current().changes()[1].applyExpensiveChanges);
  QualitySettings::SetNames({"Only"});
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
  // An empty list still leaves one name, so level 0 keeps an entry to refer to.
  QualitySettings::SetNames({});
  EXPECT_EQ(QualitySettings::names().size(), 1U);
}

TEST_F(StandInTest, ApplicationRecordsAddressesAndQuitsThroughTheEngine) {
  std::vector<std::string> opened;
  Application::current().onOpenUrl = [&opened](const std::string& url) { opened.push_back(url); };
  Application::OpenURL("https://example.org/autodromo");
  // An empty address is dropped before both the record and the hook, so the two lists stay equal.
  Application::OpenURL("");
  EXPECT_THAT(Application::openedUrls(), ElementsAre("https://example.org/autodromo"));
  EXPECT_EQ(opened, Application::openedUrls());

  Application::setTargetFrameRate(30);
  EXPECT_EQ(Application::targetFrameRate(), 30);
  EXPECT_FALSE(Application::platform().empty());

  EXPECT_FALSE(engine.quitRequested());
  // Quitting raises a request on the engine, which is still there to be asked about it on the next
  // line.
  Application::Quit();
  EXPECT_TRUE(engine.quitRequested());
}

// A plain TEST, because the fixture would bring an engine of its own. The inner scope destroys the
// first engine before the second is built, so the two never exist at once.
TEST(StandInRun, EveryEngineStartsWithCleanStandIns) {
  {
    Engine first(EngineOptions{.persistentPrefs = false});
    Handheld::Vibrate();
    Application::OpenURL("https://example.org");
    MaterialLibrary::current().GetOrCreate("x");
    Resources::Create<AudioClip>("a", "a", 1.0F);
    // 0 differs from the starting level of 1, so a level left over from the first engine would
    // show.
    QualitySettings::SetQualityLevel(0);
  }
  Engine second(EngineOptions{.persistentPrefs = false});
  EXPECT_EQ(Handheld::current().vibrationCount(), 0U);
  EXPECT_TRUE(Application::openedUrls().empty());
  EXPECT_EQ(MaterialLibrary::current().count(), 0U);
  EXPECT_FALSE(Resources::Has("a"));
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
}

}  // namespace
}  // namespace engine::testing
