/*
 * Plays a menu that builds its button at every visit and checks that a single one survives, then
 * follows that button from a click with nothing loaded, through showing and finishing an advert,
 * to the load of the next.
 */
#include <gtest/gtest.h>

#include "MonetizationFixture.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "monetization/VitrineMobileAdsInterstitial.h"

namespace {

// What the menu builds at every visit: a root holding the button.
void BuildButton() {
  engine::SceneObject& root = engine::SceneObject::Create("CanvasVitrine");
  engine::SceneObject& button = engine::SceneObject::Create("btnVitrine", &root.transform());
  button.Add<engine::Button>();
  button.Add<VitrineMobileAdsInterstitial>();
}

TEST_F(MonetizationTest, TheStandaloneButtonIsMadeOnceHoweverOftenTheMenuLoads) {
  engine.SetBuildList({{.name = "Menu", .build = BuildButton}, {.name = "Pista", .build = {}}});
  for (int visit = 0; visit < 3; ++visit) {
    engine.SwitchSceneNow(0);
    engine.RunFrames(1);
    engine.SwitchSceneNow(1);
    engine.RunFrames(1);
  }
  // Counted in Pista, which builds nothing, so the survivor must have outlived the scene switch.
  // Counting the Buttons as well catches a duplicate object that lost only its component.
  EXPECT_EQ(engine::FindAllInScene<VitrineMobileAdsInterstitial>().size(), 1U);
  EXPECT_EQ(engine::FindAllInScene<engine::Button>().size(), 1U);
}

TEST_F(MonetizationTest, TheStandaloneButtonShowsItsInterstitialAndLoadsTheNext) {
  BuildButton();
  VitrineMobileAdsInterstitial& vitrine = *VitrineMobileAdsInterstitial::live();
  engine::Button& button = *vitrine.button.get();
  button.Click();  // nothing loaded yet: nothing to show
  EXPECT_EQ(network.onScreen(), nullptr);
  WaitForLoads();
  // A copy, so the finished advert's state can still be read once the component has let go of it.
  const auto first = vitrine.interstitial;
  ASSERT_TRUE(first);
  EXPECT_EQ(first->unit(), VitrineMobileAdsInterstitial::kDefaultUnit);
  button.Click();
  EXPECT_EQ(network.onScreen(), first.get());
  network.Finish();
  EXPECT_EQ(first->state(), services::Advert::State::Destroyed);
  EXPECT_EQ(vitrine.interstitial, nullptr);
  WaitForLoads();
  EXPECT_TRUE(vitrine.interstitial);
  EXPECT_NE(vitrine.interstitial, first);
}

}  // namespace
