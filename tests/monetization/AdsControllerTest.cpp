/*
 * Drives the adverts controller through its whole cycle against a simulated network: delayed first
 * load, showing, payout and reload. StartController returns once the first loads have been
 * answered, and WaitForLoads gives a replacement time to arrive. Time is simulated, so the checks
 * can sit just before or after a deadline. Payouts are read from the wallet and from the recorder
 * behind the fixture's services. Other tests cover loads that find no advert, fail or throw, and
 * what is left when the controller is destroyed.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "MonetizationFixture.h"
#include "engine/SceneObject.h"
#include "monetization/AdsController.h"
#include "progress/Wallet.h"

namespace {

using services::Advert;

// [SECTION] one controller for the run

TEST_F(MonetizationTest, TheControllerLoadsItsFirstAdverts0_7SecondsAfterItStarts) {
  AdsController& ads = engine::SceneObject::Create("AdsController").Add<AdsController>();
  std::vector<bool> rewarded;
  // Subscribed before any time passes, so the list holds every report from the first load on.
  ads.OnRewardedAvailabilityChanged.Add([&](bool ready) { rewarded.push_back(ready); });
  EXPECT_TRUE(engine::Log::Contains("[AdsController] initialized", engine::LogLevel::Info));
  // The first loads start at 0.7 s. At 0.65 nothing has been asked for; at 0.75 both requests are
  // out, one for each kind of advert, and still unanswered because the network takes 0.1 s.
  engine.Advance(0.65);
  EXPECT_EQ(network.pendingLoads(), 0U);
  engine.Advance(0.1);
  EXPECT_EQ(network.pendingLoads(), 2U);
  EXPECT_TRUE(ads._rewardLoadInProgress);
  WaitForLoads();
  EXPECT_TRUE(ads.IsInterstitialReady());
  EXPECT_TRUE(ads.IsRewardedReady());
  EXPECT_FALSE(ads._rewardLoadInProgress);
  EXPECT_EQ(rewarded, std::vector<bool>{true});
}

TEST_F(MonetizationTest, ALaterControllerDestroysItselfAndTheFirstSurvivesSceneLoads) {
  engine.SetBuildList(
      {{.name = "Menu", .build = [] { engine::SceneObject::Create("AdsController").Add<AdsController>(); }},
       {.name = "Pista", .build = {}}});
  engine.SwitchSceneNow(0);
  AdsController* first = AdsController::instance();
  ASSERT_NE(first, nullptr);
  // The second scene builds no controller, so the first one must outlive the unloading of its own
  // scene. Returning to the menu then builds a second one, which has to give way.
  engine.SwitchSceneNow(1);
  engine.SwitchSceneNow(0);
  // A frame lets the duplicate's destruction take effect before the controllers are counted.
  engine.RunFrames(1);
  EXPECT_EQ(AdsController::instance(), first);
  EXPECT_EQ(engine::FindAllInScene<AdsController>().size(), 1U);
}

// [SECTION] rewards

TEST_F(MonetizationTest, EachRewardIsPaidOnceWhenWatchedToTheEndAndNeverWhenSkipped) {
  struct Case {
    int kind;
    bool watched;
    int coins, rentals, unlocks, uploads;
  };
  // Every case starts from 3000 coins. A watched coins advert pays 1200, giving 4200, and is the
  // only one that uploads; the other kinds pay with a rental or an unlock and leave the balance
  // alone.
  const Case cases[] = {
      {AdsController::kRewardCoins, true, 3000 + 1200, 0, 0, 1}, {AdsController::kRewardRental, true, 3000, 1, 0, 0},
      {AdsController::kRewardTrack, true, 3000, 0, 1, 0},        {AdsController::kRewardCoins, false, 3000, 0, 0, 0},
      {AdsController::kRewardRental, false, 3000, 0, 0, 0},      {AdsController::kRewardTrack, false, 3000, 0, 0, 0},
  };
  // One controller serves all cases, so wallet and recorder are reset in the loop. A kind left
  // pending by a skipped advert passes into the next case, where the new press replaces it.
  AdsController& ads = StartController();
  for (const Case& c : cases) {
    const std::string what = "kind " + std::to_string(c.kind) + (c.watched ? " watched" : " skipped");
    Wallet::SetBalance(3000);
    *calls = RecordingMonetizationServices{};
    ASSERT_TRUE(ads.IsRewardedReady()) << what;
    ads.ShowRewardedAd(c.kind);
    ASSERT_NE(network.onScreen(), nullptr) << what;
    EXPECT_TRUE(c.watched ? network.Finish() : network.Skip()) << what;
    EXPECT_EQ(Wallet::Balance(), c.coins) << what;
    EXPECT_EQ(calls->rentals, c.rentals) << what;
    EXPECT_EQ(calls->unlocks, c.unlocks) << what;
    EXPECT_EQ(calls->uploads, c.uploads) << what;
    // A payout clears the pending kind to 0, which keeps it from being paid twice. Skipping leaves
    // the kind in place, and that alone pays nothing.
    EXPECT_EQ(ads._pendingRewardType, c.watched ? 0 : c.kind) << what;
    // Also readies the advert that the next case asserts at its start.
    WaitForLoads();
    // The next advert pays nothing more for this one.
    EXPECT_EQ(Wallet::Balance(), c.coins) << what;
  }
  EXPECT_TRUE(engine::Log::Contains("[AdsController] Reward granted -> type:coins amount:1", engine::LogLevel::Info));
}

TEST_F(MonetizationTest, APressWithoutAReadyAdvertLoadsOneAndTheKindWaitsForItsPayout) {
  network.setFillRate(0);
  AdsController& ads = StartController();
  ads.ShowRewardedAd(AdsController::kRewardRental);
  EXPECT_EQ(network.onScreen(), nullptr);
  EXPECT_EQ(calls->rentals, 0);
  EXPECT_EQ(ads._pendingRewardType, AdsController::kRewardRental);
  network.setFillRate(1);
  ads.ShowRewardedAd(AdsController::kRewardRental);  // the load that fills
  WaitForLoads();
  ASSERT_TRUE(ads.IsRewardedReady());
  // A filled load neither shows itself nor pays, although the rental is still pending; it takes
  // another press.
  EXPECT_EQ(calls->rentals, 0);
  ads.ShowRewardedAd(AdsController::kRewardRental);
  network.Finish();
  EXPECT_EQ(calls->rentals, 1);
}

// [SECTION] no advert to show

TEST_F(MonetizationTest, NoFillAndFailedLoadsLeaveNothingReadyAndWaitForTheNextPress) {
  struct Case {
    const char* what;
    double fill;
    bool fail;
  };
  for (const Case c : {Case{"no fill", 0.0, false}, Case{"failing network", 1.0, true}}) {
    network.setFillRate(c.fill);
    network.setFailLoads(c.fail);
    AdsController& ads = StartController();
    std::vector<bool> availability;
    // Subscribed after the first loads have already come back empty, so the single false expected
    // below belongs to the load started by the press.
    ads.OnRewardedAvailabilityChanged.Add([&](bool ready) { availability.push_back(ready); });
    EXPECT_FALSE(ads.IsRewardedReady()) << c.what;
    EXPECT_FALSE(ads.IsInterstitialReady()) << c.what;
    EXPECT_FALSE(ads._rewardLoadInProgress) << c.what;
    engine.Advance(5);
    EXPECT_EQ(network.pendingLoads(), 0U) << c.what;  // no retry on its own
    ads.ShowRewardedAd(AdsController::kRewardCoins);
    EXPECT_EQ(network.pendingLoads(), 1U) << c.what;
    WaitForLoads();
    EXPECT_EQ(availability, std::vector<bool>{false}) << c.what;
    // The controller must be gone before the next case starts one, because a second controller
    // beside a living one destroys itself.
    engine::Destroy(ads.sceneObject());
    engine.RunFrames(1);
  }
}

// A network whose every load fails to start.
struct RefusingNetwork : services::AdNetwork {
  // Throws before any answer could arrive, so no callback will ever clear the loading flag; the
  // controller has to do it on this path itself.
  void Load(const std::shared_ptr<services::AdLoader>& /*loader*/, const std::string& /*unit*/) override {
    throw std::runtime_error("offline");
  }
  void Show(std::shared_ptr<Advert> /*advert*/) override {}
  void Destroy(Advert& /*advert*/) override {}
  [[nodiscard]] Advert* onScreen() const override { return nullptr; }
  bool Finish() override { return false; }
  bool Skip() override { return false; }
};

TEST_F(MonetizationTest, ALoadThatCannotStartClearsItsFlagAndTheErrorStaysInside) {
  // Holds a share of the simulated network while another is installed, so that the fixture's
  // reference to it stays valid until it is put back at the end.
  const std::shared_ptr<services::SimulatedAdNetwork> simulated = network.shared_from_this();
  services::AdNetwork::Install(engine, std::make_shared<RefusingNetwork>());
  AdsController& ads = StartController();
  EXPECT_FALSE(ads._rewardLoadInProgress);
  EXPECT_FALSE(ads._interstitialLoadInProgress);
  // These presses try to load again and throw again inside the controller. An exception that got
  // out would fail the test.
  ads.ShowRewardedAd(AdsController::kRewardCoins);
  ads.ShowInterstitialAd();
  EXPECT_FALSE(ads._rewardLoadInProgress);
  EXPECT_FALSE(ads._interstitialLoadInProgress);
  services::AdNetwork::Install(engine, simulated);
}

// [SECTION] the reload rules

TEST_F(MonetizationTest, ShowingARewardedAdvertLoadsTheNextAtOnce) {
  AdsController& ads = StartController();
  ads.ShowRewardedAd(AdsController::kRewardCoins);
  // No time has passed since the press, so the replacement is requested on showing and not on
  // closing. Ready refers to that replacement, hence false while the old advert is still on
  // screen.
  EXPECT_TRUE(ads._rewardLoadInProgress);
  EXPECT_FALSE(ads.IsRewardedReady());
}

// The fresh advert loaded while the first was on screen stays ready when the
// first one is closed: only the advert that ended is destroyed.
TEST_F(MonetizationTest, ClosingTheAdvertOnScreenKeepsTheFreshOne) {
  AdsController& ads = StartController();
  // The copied pointer keeps the advert readable after the controller has dropped it.
  const std::shared_ptr<Advert> first = ads.rewardedAd;
  ads.ShowRewardedAd(AdsController::kRewardCoins);
  WaitForLoads();
  const std::shared_ptr<Advert> fresh = ads.rewardedAd;
  ASSERT_NE(fresh, first);
  ASSERT_TRUE(ads.IsRewardedReady());
  network.Finish();
  EXPECT_EQ(first->state(), Advert::State::Destroyed);
  EXPECT_EQ(ads.rewardedAd, fresh);
  EXPECT_EQ(fresh->state(), Advert::State::Ready);
  EXPECT_TRUE(ads.IsRewardedReady());
  // The fresh advert already fills the place, so closing the old one must not start another load.
  EXPECT_EQ(network.pendingLoads(), 0U);
}

TEST_F(MonetizationTest, AnInterstitialIsShownWhenReadyAndReplacedWhenItEnds) {
  AdsController& ads = StartController();
  std::vector<bool> availability;
  ads.OnInterstitialAvailabilityChanged.Add([&](bool ready) { availability.push_back(ready); });
  const std::shared_ptr<Advert> first = ads.interstitial;
  ads.ShowInterstitialAd();
  EXPECT_EQ(network.onScreen(), first.get());
  EXPECT_TRUE(engine::Log::Contains("[AdsController] Interstitial shown", engine::LogLevel::Info));
  network.Finish();
  EXPECT_EQ(first->state(), Advert::State::Destroyed);
  // Unlike the rewarded kind, which is replaced while it is on screen, the interstitial's place is
  // empty when it closes and is filled only after the wait below.
  EXPECT_EQ(ads.interstitial, nullptr);
  WaitForLoads();
  EXPECT_TRUE(ads.IsInterstitialReady());
  // The list starts after the first load, so it covers one showing: two reports of false, then
  // true when the replacement arrives.
  EXPECT_EQ(availability, (std::vector<bool>{false, false, true}));
}

TEST_F(MonetizationTest, AnInterstitialThatCannotShowIsReplaced) {
  AdsController& ads = StartController();
  // Takes the screen, so the interstitial pressed next is ready but cannot be shown. It is then
  // destroyed and a new one requested, not kept for later.
  ads.ShowRewardedAd(AdsController::kRewardCoins);  // on screen
  const std::shared_ptr<Advert> blocked = ads.interstitial;
  ads.ShowInterstitialAd();
  EXPECT_EQ(blocked->state(), Advert::State::Destroyed);
  EXPECT_TRUE(ads._interstitialLoadInProgress);
}

TEST_F(MonetizationTest, TheControllerDestroysItsAdvertsWhenItGoes) {
  AdsController& ads = StartController();
  const std::shared_ptr<Advert> interstitial = ads.interstitial;
  const std::shared_ptr<Advert> rewarded = ads.rewardedAd;
  // Puts the controller in its busiest state before it is destroyed: one advert ready, one on
  // screen and a replacement load under way.
  ads.ShowRewardedAd(AdsController::kRewardCoins);
  engine::Destroy(ads.sceneObject());
  engine.RunFrames(1);
  EXPECT_EQ(AdsController::instance(), nullptr);
  EXPECT_EQ(interstitial->state(), Advert::State::Destroyed);
  EXPECT_EQ(rewarded->state(), Advert::State::Destroyed);
  EXPECT_EQ(network.onScreen(), nullptr);
  engine.Advance(1);  // the load it started finds nobody
}

}  // namespace
