// The boot scene: its loading screen opens the menu at once.

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "racing/LoadingScreenBarSystem.h"
#include "scenes/BootScene.h"
#include "tests/LiveRef.h"

namespace {

// Index 0 is the real boot scene, while index 1 only creates a marker object, so the test does not
// depend on what the menu needs.
TEST(BootScene, ItsLoaderShowsAndOpensBuildIndexOne) {
  engine::Engine engine(engine::EngineOptions{.persistentPrefs = false});
  engine.SetBuildList({{.name = BootScene::kName, .build = &BootScene::Build},
                       {.name = "Menu", .build = [] { engine::SceneObject::Create("MenuMarker"); }}});
  engine.SwitchSceneNow(0);
  LoadingScreenBarSystem& loader = Live(engine::FindInScene<LoadingScreenBarSystem>());
  EXPECT_TRUE(loader.inicial);
  engine.RunFrames(1);
  EXPECT_TRUE(Live(loader.tela).isActiveInTree());
  EXPECT_TRUE(Live(loader.UILoadingCenas).isActiveInTree());
  EXPECT_FALSE(Live(loader.loadingTextLogin).isActiveInTree());
  // The change of scene may take several frames. The loop ends as soon as it happens and gives up
  // after ten, so a loader that stays put fails the next check and does not hang the test.
  for (int i = 0; i < 10 && engine.currentScene().buildIndex == 0; ++i) engine.RunFrames(1);
  EXPECT_EQ(engine.currentScene().buildIndex, 1);
  EXPECT_NE(engine::SceneObject::FindNamed("MenuMarker"), nullptr);
}

}  // namespace
