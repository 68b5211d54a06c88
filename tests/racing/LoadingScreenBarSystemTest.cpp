/*
 * Takes the loading screen through real scene loads, stepping the engine a frame at a time. The
 * fixture registers a build list whose scene 0 creates the loader, so a load that succeeds
 * destroys the very object under test. A watcher component beside the loader therefore copies the
 * label and bar width after each tick into a vector owned by the fixture, which is still readable
 * afterwards. Tests enter scene 0, run one frame, ask the loader for a scene and step until the
 * active build index changes. The label and slide show tests need no build list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RacingFixture.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progress/SaveKeys.h"
#include "racing/LoadingScreenBarSystem.h"
#include "racing/RaceIds.h"
#include "tests/LiveRef.h"

namespace {

// What the loading screen showed at the end of each frame (after routines,
// before a scene switch destroys it).
struct Sighting {
  std::string label;
  // Horizontal scale of the bar, where 1 is full width.
  float barWidth = 0;
};

// Sits on the loader's own root object, so it goes away with the scene it observes. It holds the
// output vector by reference, which must outlive every tick.
class LoaderWatcher : public engine::Component {
 public:
  LoaderWatcher(LoadingScreenBarSystem& loader, std::vector<Sighting>& out) : loader_(loader), out_(out) {}
  void AfterTick() override {
    // Uses get() rather than Live(), because a loader that is already gone means there is nothing
    // to record and is no reason to fail the test.
    const LoadingScreenBarSystem* loader = loader_.get();
    if (loader == nullptr) return;
    out_.push_back({Live(loader->loadingText).text, Live(loader->bar).transform().localScale.x});
  }

 private:
  engine::Ref<LoadingScreenBarSystem> loader_;
  std::vector<Sighting>& out_;
};

// A build list of a loader scene and three plain scenes; the loader is built
// the way the scenes build theirs, with the parts its operations touch.
class LoadingScreenTest : public RacingTest {
 protected:
  // Positions in this list are the build indices the tests use: 0 Boot, 1 Menu, 2 RaceA, 3 RaceB.
  // The Boot callback reads bootIsInitial when the scene is built, so a test must change the flag
  // before SwitchSceneNow(0).
  LoadingScreenTest() {
    engine.SetBuildList({
        {.name = "Boot", .build = [this] { BuildLoader(bootIsInitial); }},
        {.name = "Menu", .build = [] { engine::SceneObject::Create("MenuMarker"); }},
        {.name = "RaceA", .build = [] { engine::SceneObject::Create("RaceAMarker"); }},
        {.name = "RaceB", .build = [] { engine::SceneObject::Create("RaceBMarker"); }},
    });
  }

  void BuildLoader(bool inicial) {
    engine::SceneObject& root = engine::SceneObject::Create("LoadingScreen");
    LoadingScreenBarSystem& l = root.Add<LoadingScreenBarSystem>();
    l.inicial = inicial;
    l.vignetteEfectVolue = 0.25F;
    engine::SceneObject& tela = engine::SceneObject::Create("tela", &root.transform());
    l.tela = tela;
    // The image is not assigned to the loader here. The vignette test expects the loader's
    // reference to be filled after one frame, so the loader has to find this object itself; keep
    // its name and place in the tree.
    engine::SceneObject& vignette = engine::SceneObject::Create("VignetteEfect", &tela.transform());
    vignette.Add<engine::Image>().color = {0.1F, 0.2F, 0.3F, 1.0F};
    l.UILoadingCenas = &engine::SceneObject::Create("UILoadingCenas", &tela.transform());
    l.bar = &engine::SceneObject::Create("bar", &Live(l.UILoadingCenas).transform());
    l.loadingText =
        &engine::SceneObject::Create("loadingText", &Live(l.UILoadingCenas).transform()).Add<engine::Text>();
    engine::SceneObject& login = engine::SceneObject::Create("loadingTextLogin", &tela.transform());
    login.setActive(false);
    l.loadingTextLogin = login;
    // Starts hidden, so a test that later sees tela active knows the loader opened it.
    tela.setActive(false);
    root.Add<LoaderWatcher>(l, shown);
    loader = l;
  }

  // Runs frames until the active scene changes (or a limit is reached).
  void RunUntilSceneChanges(int limit = 20) {
    // Remembers the starting scene and stops at the first change. Reaching the limit is not a
    // failure here, so callers check the build index themselves.
    const int from = engine.currentScene().buildIndex;
    for (int i = 0; i < limit && engine.currentScene().buildIndex == from; ++i) engine.RunFrames(1);
  }

  bool bootIsInitial = true;
  engine::Ref<LoadingScreenBarSystem> loader;
  std::vector<Sighting> shown;
};

// With inicial set, nothing in the test asks for a load: entering the scene and running a frame
// must open the screen and lead to index 1 by itself.
TEST_F(LoadingScreenTest, BootLoaderOpensTheMenuBehindTheBar) {
  engine.SwitchSceneNow(0);
  engine.RunFrames(1);
  ASSERT_TRUE(loader);
  EXPECT_TRUE(Live(Live(loader).tela).isActiveSelf());
  RunUntilSceneChanges();

  EXPECT_EQ(engine.currentScene().buildIndex, 1);
  EXPECT_NE(engine::SceneObject::FindNamed("MenuMarker"), nullptr);
  // The label climbs with the engine's progress and stops at 90; the bar
  // jumps to full width in the frame the held-back load is ready.
  ASSERT_FALSE(shown.empty());
  for (const Sighting& s : shown) {
    // substr(1) throws on an empty string, so a blank label fails the test here, before front() is
    // read.
    const std::string digits = s.label.substr(1);
    EXPECT_EQ(s.label.front(), '%');
    // The first label is a bare percent sign, and std::stoi throws when it is given no digits.
    if (!digits.empty()) {
      EXPECT_LE(std::stoi(digits), 90) << s.label;
    }
  }
  EXPECT_EQ(shown.front().label, "%");
  // The label and bar part ways in the last frame: the text still reads 90 while the bar is
  // already at 1.
  EXPECT_EQ(shown.back().label, "%90");
  EXPECT_FLOAT_EQ(shown.back().barWidth, 1.0F);
  // Leaves out the last sighting, the only one allowed to be full. Writing i + 1 < size() avoids
  // the unsigned wrap that size() - 1 would give on an empty vector. The small margin lets a bar
  // at exactly 0.9 pass.
  for (std::size_t i = 0; i + 1 < shown.size(); ++i) EXPECT_LT(shown[i].barWidth, 0.9F + 1e-6F);
}

// The held load targets index 2 and the loader's own load index 3, so the final index shows which
// of the two was let in.
TEST_F(LoadingScreenTest, HeldLoadWaitsAtNinetyUntilTheLoaderLetsItIn) {
  bootIsInitial = false;
  engine.SwitchSceneNow(0);
  engine.RunFrames(1);
  // A load the loader does not drive stays held at 0.9 for good.
  auto held = engine::Scenes::BeginLoad(2);
  ASSERT_NE(held, nullptr);
  held->activationAllowed = false;
  engine.RunFrames(10);
  EXPECT_FLOAT_EQ(held->progress(), 0.9F);
  EXPECT_EQ(engine.currentScene().buildIndex, 0);

  // The loader's own load takes over and lets its scene in at 0.9.
  Live(loader).loadingScreen(3);
  RunUntilSceneChanges();
  EXPECT_EQ(engine.currentScene().buildIndex, 3);
}

TEST_F(LoadingScreenTest, PreChosenLoadOpensTheSceneStoredByTheTrackMenu) {
  bootIsInitial = false;
  engine.SwitchSceneNow(0);
  // 2 is the build index of RaceA. The marker lookup at the end confirms that this scene's build
  // callback ran, not just that the index changed.
  prefs().SetInt(SaveKeys::kIdCena, 2);
  engine.RunFrames(1);
  Live(loader).loadingScreenPreEscolhida();
  EXPECT_TRUE(Live(Live(loader).tela).isActiveSelf());
  RunUntilSceneChanges();
  EXPECT_EQ(engine.currentScene().buildIndex, 2);
  EXPECT_NE(engine::SceneObject::FindNamed("RaceAMarker"), nullptr);
}

TEST_F(LoadingScreenTest, SceneMissingFromTheBuildListIsLeftToTheEngine) {
  bootIsInitial = false;
  engine.SwitchSceneNow(0);
  engine.RunFrames(1);
  // Cleared so that only messages logged from here on can satisfy the search for 42, an index
  // beyond the four scenes of the list.
  engine::Log::Clear();
  Live(loader).loadingScreen(42);
  engine.RunFrames(5);
  EXPECT_EQ(engine.currentScene().buildIndex, 0);
  EXPECT_TRUE(engine::Log::Contains("42", engine::LogLevel::Error));
}

// The image is built with alpha 1 and the loader with vignetteEfectVolue 0.25. Only the fourth
// component may change, giving 0.1, 0.2, 0.3, 0.25.
TEST_F(LoadingScreenTest, VignetteTakesItsAlphaAndKeepsItsColour) {
  bootIsInitial = false;
  engine.SwitchSceneNow(0);
  engine.RunFrames(1);
  ASSERT_TRUE(Live(loader).vignetteEfect);
  EXPECT_EQ(Live(Live(loader).vignetteEfect).color, (engine::Color{0.1F, 0.2F, 0.3F, 0.25F}));
}

// The bar group and the login text are both children of tela and swap places while the overlay is
// up. Hiding must undo the swap as well as close tela, or the next scene load would open without
// its bar.
TEST_F(LoadingScreenTest, BusyOverlayShowsTheWaitingVisualsInsteadOfTheBar) {
  bootIsInitial = false;
  engine.SwitchSceneNow(0);
  engine.RunFrames(1);
  Live(loader).ShowLoadingScreen();
  EXPECT_TRUE(Live(Live(loader).tela).isActiveSelf());
  EXPECT_FALSE(Live(Live(loader).UILoadingCenas).isActiveSelf());
  EXPECT_TRUE(Live(Live(loader).loadingTextLogin).isActiveSelf());
  Live(loader).HideLoadingScreen();
  EXPECT_FALSE(Live(Live(loader).tela).isActiveSelf());
  EXPECT_TRUE(Live(Live(loader).UILoadingCenas).isActiveSelf());
  EXPECT_FALSE(Live(Live(loader).loadingTextLogin).isActiveSelf());
}

TEST(LoadingScreenLabel, PercentOfTheBarWithoutDigitsForZero) {
  struct Case {
    float bar;
    const char* label;
  };
  // Pins the rounding around zero: 0.004 is 0.4 percent and gives no digits, while 0.005 is half a
  // percent and rounds up to 1.
  for (const Case c : {Case{0.0F, "%"}, Case{0.004F, "%"}, Case{0.005F, "%1"}, Case{0.3F, "%30"}, Case{0.6F, "%60"},
                       Case{0.9F, "%90"}, Case{1.0F, "%100"}}) {
    EXPECT_EQ(LoadingScreenBarSystem::PercentLabel(c.bar), c.label) << c.bar;
  }
}

// The slide show: each image waits LoopTime, the last one stays.
TEST_F(RacingTest, LoadingScreenSlideShowShowsEachImageInTurnAndKeepsTheLast) {
  engine::SceneObject& root = engine::SceneObject::Create("LoadingScreen");
  LoadingScreenBarSystem& l = root.Add<LoadingScreenBarSystem>();
  l.backGroundImageAndLoop = true;
  l.LoopTime = 1.0F;
  for (const char* name : {"a", "b", "c"}) {
    l.backgroundImages.emplace_back(&engine::SceneObject::Create(name, &root.transform()));
  }
  // Joins the names of the active images in list order, so "abc" means all three are showing and a
  // single letter means the others were hidden.
  const auto visible = [&] {
    std::string out;
    for (const auto& image : l.backgroundImages) out += Live(image).isActiveSelf() ? Live(image).name() : "";
    return out;
  };
  // With a one second wait per image, the checks fall at about 0.6, 1.6, 2.6, 3.6 and 8.6 seconds.
  // Each lies well away from a switch, so the 0.1 second step cannot tip a result.
  engine.RunFrames(1, 0.1);
  engine.Advance(0.5, 0.1);
  EXPECT_EQ(visible(), "abc");  // nothing changes before the first wait ends
  engine.Advance(1.0, 0.1);
  EXPECT_EQ(visible(), "a");
  engine.Advance(1.0, 0.1);
  EXPECT_EQ(visible(), "b");
  engine.Advance(1.0, 0.1);
  EXPECT_EQ(visible(), "c");
  engine.Advance(5.0, 0.1);
  EXPECT_EQ(visible(), "c");
}

}  // namespace
