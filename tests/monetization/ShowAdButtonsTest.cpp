/*
 * Checks which buttons lead to an interstitial and with what chance, by replacing the dice with
 * scripted ones. Each button is pressed once for every face its dice can show, and the network's
 * screen tells whether an advert came up. The number of stored laps changes the odds of the two
 * track buttons. The last test leaves the script out and rolls the real dice for even spread and
 * repeatability.
 */
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "MonetizationFixture.h"
#include "engine/SceneObject.h"
#include "monetization/AdChance.h"
#include "monetization/ShowAdButtons.h"

namespace {

// Dice that come up with the faces a test lines up, and note what was rolled.
struct ScriptedChance : AdChance {
  // Returns the next lined-up face whatever n is, and 0 when none is left, so a test must keep its
  // faces below n itself.
  int Roll(int n) override {
    rolled.push_back(n);
    if (faces.empty()) return 0;
    const int face = faces.front();
    faces.pop_front();
    return face;
  }
  std::deque<int> faces;
  std::vector<int> rolled;
};

class ShowAdButtonsTest : public MonetizationTest {
 protected:
  // Members are built in the order they are declared: the dice, their installation in the engine,
  // then the buttons. The dice must come first, since the installation uses them.
  ShowAdButtonsTest() : chanceInPlace(engine, chance) {}

  // Whether the operation put the ready interstitial on screen.
  bool Shows(void (ShowAdButtons::*op)(), int face) {
    // Replaces the whole queue, so a face left over from a button that makes no roll cannot reach
    // the next call.
    chance->faces = {face};
    (buttons.*op)();
    const bool shown = network.onScreen() != nullptr;
    if (shown) {
      // Clears the screen and waits for the replacement, because the next call needs a free screen
      // and a ready advert to give a true answer.
      network.Skip();
      WaitForLoads();
    }
    return shown;
  }

  std::shared_ptr<ScriptedChance> chance = std::make_shared<ScriptedChance>();
  engine::ScopedService<AdChance> chanceInPlace;
  ShowAdButtons& buttons = engine::SceneObject::Create("ShowAdButtons").Add<ShowAdButtons>();
};

TEST_F(ShowAdButtonsTest, EachButtonsChanceAndTheFaceItNeeds) {
  struct Case {
    const char* what;
    void (ShowAdButtons::*op)();
    int laps;  // stored "QntVoltas"; -1 for none
    int dice;  // the n of "1 in n"; 0 when no roll is made
    std::vector<int> showingFaces;
  };
  // Five laps count as a long race and four as a short one; with none stored the race is treated
  // as short. Customisation needs face 3, while the other dice need face 1.
  const Case cases[] = {
      {"short track, short race", &ShowAdButtons::ShowInterstitialPistaMenor, 4, 5, {1}},
      {"short track, no laps stored", &ShowAdButtons::ShowInterstitialPistaMenor, -1, 5, {1}},
      {"short track, long race", &ShowAdButtons::ShowInterstitialPistaMenor, 5, 2, {1}},
      {"long track, short race", &ShowAdButtons::ShowInterstitialPistaGrande, 4, 4, {1}},
      {"long track, long race", &ShowAdButtons::ShowInterstitialPistaGrande, 5, 0, {}},
      {"customisation", &ShowAdButtons::ShowInterstitialBtnPersonalizacao, 0, 4, {3}},
      {"layout choice", &ShowAdButtons::ShowInterstitialBtnEscolherTracado, 0, 3, {1}},
      {"test button", &ShowAdButtons::ShowInterstitialTeste, 0, 0, {}},
  };
  StartController();
  for (const Case& c : cases) {
    if (c.laps < 0) {
      engine.prefs().DeleteKey("QntVoltas");
    } else {
      engine.prefs().SetInt("QntVoltas", c.laps);
    }
    // A button that makes no roll is pressed once and must show its advert. With dice of 5 the
    // faces 0 to 4 are tried and only face 1 shows, which gives 1 in 5.
    const int faces = c.dice == 0 ? 1 : c.dice;
    for (int face = 0; face < faces; ++face) {
      chance->rolled.clear();
      const bool expected =
          c.dice == 0 || std::find(c.showingFaces.begin(), c.showingFaces.end(), face) != c.showingFaces.end();
      EXPECT_EQ(Shows(c.op, face), expected) << c.what << ", face " << face;
      // Checks the size of the dice as well as the outcome, since the scripted face alone would
      // not reveal a wrong n.
      EXPECT_EQ(chance->rolled, c.dice == 0 ? std::vector<int>{} : std::vector<int>{c.dice}) << c.what;
    }
  }
}

TEST_F(ShowAdButtonsTest, TheRewardedButtonPassesItsKind) {
  AdsController& ads = StartController();
  buttons.ShowRewardedBtnAd(AdsController::kRewardRental);
  network.Finish();
  EXPECT_EQ(calls->rentals, 1);
  EXPECT_EQ(ads._pendingRewardType, 0);
}

TEST_F(ShowAdButtonsTest, WithoutAControllerTheButtonsDoNothing) {
  // StartController is not called here, so there is no controller to find: nothing is loaded and
  // no dice are rolled.
  buttons.ShowRewardedBtnAd(AdsController::kRewardCoins);
  buttons.ShowInterstitialTeste();
  buttons.ShowInterstitialPistaGrande();
  EXPECT_EQ(network.pendingLoads(), 0U);
  EXPECT_TRUE(chance->rolled.empty());
}

TEST(AdChanceTest, EveryFaceComesUpAboutEquallyAndTheSeedRepeats) {
  engine::Engine engine(engine::EngineOptions{.persistentPrefs = false});
  AdChance& dice = AdChance::Of(engine);
  std::map<int, int> counts;
  std::vector<int> first;
  for (int i = 0; i < 5000; ++i) {
    const int face = dice.Roll(5);
    ++counts[face];
    if (i < 20) first.push_back(face);
  }
  ASSERT_EQ(counts.size(), 5U);
  // 5000 rolls over five faces give 1000 each on average, so every count must lie between 850 and
  // 1150.
  for (const auto& [face, count] : counts) EXPECT_NEAR(count, 1000, 150) << face;
  dice.Seed(AdChance::kSeed);
  // The first 20 faces came from a fresh engine, so matching them after reseeding shows that new
  // dice start from kSeed.
  for (const int face : first) EXPECT_EQ(dice.Roll(5), face);
  // Dice with one face or none give 0.
  EXPECT_EQ(dice.Roll(1), 0);
  EXPECT_EQ(dice.Roll(0), 0);
}

}  // namespace
