/*
 * Drives a simulated advert network through an engine of its own, from the load request until the
 * advert leaves the screen. A load call answers nothing by itself: the loader's listeners hear the
 * result while engine frames run, so the tests advance the engine before reading what was
 * recorded. Loaded adverts are then shown, finished, skipped or destroyed through the network, and
 * counters attached to their events tell which signals came out. Each test gets a new fixture and
 * engine, so changed settings do not carry over.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "services/AdLoader.h"
#include "services/AdNetwork.h"
#include "services/SimulatedAdNetwork.h"

namespace services {
namespace {

// One loader on a fresh engine's simulated network, recording its answers.
class AdNetworkTest : public ::testing::Test {
 protected:
  AdNetworkTest() : engine(engine::EngineOptions{.persistentPrefs = false}) {
    network = SimulatedAdNetwork::Of(engine);
    // The default member initialisers have run before this body, so the loader already exists.
    // Both listeners write into the fixture through this.
    loader->onLoaded.Add([this](const std::shared_ptr<Advert>& advert) { loaded.push_back(advert); });
    loader->onLoadFailed.Add([this](const std::string& why) { failures.push_back(why); });
  }

  // Uses a loader of its own, so the fixture's lists stay untouched. That loader must live until
  // the engine has advanced, because one that is gone gets no answer. The result is null when the
  // load fails.
  std::shared_ptr<Advert> LoadOne(AdKind kind = AdKind::Rewarded) {
    auto own = std::make_shared<AdLoader>(kind);
    std::shared_ptr<Advert> got;
    own->onLoaded.Add([&got](const std::shared_ptr<Advert>& advert) { got = advert; });
    network->Load(own, "unit");
    engine.Advance(network->settings().loadSeconds + 0.1);
    return got;
  }

  // Declared before the loader and the recorded adverts, so it is destroyed after them.
  engine::Engine engine;
  SimulatedAdNetwork* network = nullptr;
  std::shared_ptr<AdLoader> loader = std::make_shared<AdLoader>(AdKind::Interstitial);
  std::vector<std::shared_ptr<Advert>> loaded;
  std::vector<std::string> failures;
};

TEST_F(AdNetworkTest, EachEngineHasOneSimulatedNetwork) {
  ASSERT_NE(network, nullptr);
  EXPECT_EQ(&AdNetwork::Of(engine), network);
  engine::Engine other(engine::EngineOptions{.persistentPrefs = false});
  EXPECT_NE(SimulatedAdNetwork::Of(other), network);
}

TEST_F(AdNetworkTest, ALoadIsAnsweredAfterItsLatencyDuringAFrame) {
  network->setLoadSeconds(0.5);
  network->Load(loader, "menu");
  EXPECT_TRUE(loaded.empty());
  // 0.45 s falls short of the 0.5 s latency and the next step brings the total to 0.55 s, so both
  // checks keep 0.05 s away from the limit.
  engine.Advance(0.45);
  EXPECT_TRUE(loaded.empty());
  engine.Advance(0.1);
  ASSERT_EQ(loaded.size(), 1U);
  EXPECT_EQ(loaded[0]->kind(), AdKind::Interstitial);
  EXPECT_EQ(loaded[0]->unit(), "menu");
  EXPECT_EQ(loaded[0]->state(), Advert::State::Ready);
  EXPECT_EQ(network->pendingLoads(), 0U);
}

TEST_F(AdNetworkTest, EvenWithoutLatencyTheAnswerWaitsForAFrame) {
  network->setLoadSeconds(0);
  network->Load(loader, "menu");
  EXPECT_TRUE(loaded.empty());
  engine.RunFrames(1);
  EXPECT_EQ(loaded.size(), 1U);
}

TEST_F(AdNetworkTest, AnswersSurviveASceneLoad) {
  engine.SetBuildList({{.name = "A", .build = {}}, {.name = "B", .build = {}}});
  engine.SwitchSceneNow(0);
  network->Load(loader, "menu");
  engine.SwitchSceneNow(1);
  engine.Advance(1);
  EXPECT_EQ(loaded.size(), 1U);
}

TEST_F(AdNetworkTest, FillFailuresAndBadRequests) {
  struct Case {
    const char* what;
    double fill;
    bool fail;
    std::size_t loadedOutOfTen;
  };
  // Each case sets both the fill rate and the failure switch, so nothing leaks from the case
  // before. The last one combines full fill with failing loads: the failure wins and all ten
  // requests end in onLoadFailed.
  for (const Case c :
       {Case{"full fill", 1.0, false, 10}, Case{"no fill", 0.0, false, 0}, Case{"failing network", 1.0, true, 0}}) {
    loaded.clear();
    failures.clear();
    network->setFillRate(c.fill);
    network->setFailLoads(c.fail);
    for (int i = 0; i < 10; ++i) network->Load(loader, "menu");
    engine.Advance(1);
    EXPECT_EQ(loaded.size(), c.loadedOutOfTen) << c.what;
    EXPECT_EQ(failures.size(), 10 - c.loadedOutOfTen) << c.what;
  }
  // Bad arguments throw from the call itself instead of arriving later through onLoadFailed.
  EXPECT_THROW(network->Load(loader, ""), std::invalid_argument);
  EXPECT_THROW(network->Load(nullptr, "menu"), std::invalid_argument);
}

TEST_F(AdNetworkTest, APartFillRepeatsWithTheSameSeed) {
  // Setting the seed first restarts the sequence of outcomes. Loads go one at a time, and the list
  // of adverts is never cleared, so growth since the request marks a fill.
  const auto story = [this](std::uint32_t seed) {
    network->setSeed(seed);
    network->setFillRate(0.5);
    std::string outcomes;
    for (int i = 0; i < 40; ++i) {
      const std::size_t before = loaded.size();
      network->Load(loader, "menu");
      engine.Advance(1);
      outcomes += loaded.size() > before ? 'y' : 'n';
    }
    return outcomes;
  };
  const std::string first = story(7);
  EXPECT_EQ(story(7), first);
  // Both letters must occur, or a network that ignores the fill rate would pass the repeat check
  // too.
  EXPECT_NE(first.find('y'), std::string::npos);
  EXPECT_NE(first.find('n'), std::string::npos);
}

TEST_F(AdNetworkTest, ALoaderThatIsGoneHearsNothing) {
  auto temporary = std::make_shared<AdLoader>(AdKind::Rewarded);
  int answers = 0;
  temporary->onLoaded.Add([&answers](const std::shared_ptr<Advert>&) { ++answers; });
  network->Load(temporary, "menu");
  // Drops the test's only reference while the load is pending; the request must not keep the
  // loader alive.
  temporary.reset();
  engine.Advance(1);
  EXPECT_EQ(answers, 0);
}

TEST_F(AdNetworkTest, HeldOutOfRangeSettings) {
  network->setFillRate(3);
  EXPECT_EQ(network->settings().fillRate, 1.0);
  network->setFillRate(-1);
  EXPECT_EQ(network->settings().fillRate, 0.0);
  // NaN compares false with everything, so std::clamp alone would let it through; here it has to
  // end as 0.
  network->setFillRate(std::nan(""));
  EXPECT_EQ(network->settings().fillRate, 0.0);
  network->setLoadSeconds(-2);
  EXPECT_EQ(network->settings().loadSeconds, 0.0);
}

// [SECTION] on screen

struct Watched {
  int shown = 0, counted = 0, closed = 0, paid = 0;
  std::vector<std::string> showFailures;
  // The listeners keep a pointer to this object, so it must stay in place for as long as the
  // advert can raise events.
  void Listen(Advert& advert) {
    advert.onShown.Add([this] { ++shown; });
    advert.onCounted.Add([this] { ++counted; });
    advert.onClosed.Add([this] { ++closed; });
    advert.onPaid.Add([this](const AdReward&) { ++paid; });
    advert.onShowFailed.Add([this](const std::string& why) { showFailures.push_back(why); });
  }
};

TEST_F(AdNetworkTest, WatchingOrClosingEarly) {
  struct Case {
    const char* what;
    AdKind kind;
    bool watched;
    int paid;
  };
  for (const Case c :
       {Case{"rewarded watched", AdKind::Rewarded, true, 1}, Case{"rewarded closed early", AdKind::Rewarded, false, 0},
        Case{"interstitial watched", AdKind::Interstitial, true, 0}}) {
    const std::shared_ptr<Advert> advert = LoadOne(c.kind);
    ASSERT_TRUE(advert) << c.what;
    Watched w;
    w.Listen(*advert);
    network->Show(advert);
    EXPECT_EQ(network->onScreen(), advert.get()) << c.what;
    EXPECT_EQ(w.shown, 1) << c.what;
    EXPECT_EQ(w.counted, 1) << c.what;
    // Finish and Skip report whether there was an advert to end, which is why both return false
    // once the screen is empty. Only a rewarded advert that is finished pays.
    EXPECT_TRUE(c.watched ? network->Finish() : network->Skip()) << c.what;
    EXPECT_EQ(w.paid, c.paid) << c.what;
    EXPECT_EQ(w.closed, 1) << c.what;
    EXPECT_EQ(network->onScreen(), nullptr) << c.what;
    EXPECT_EQ(advert->state(), Advert::State::Closed) << c.what;
    EXPECT_FALSE(network->Finish()) << c.what;
    EXPECT_FALSE(network->Skip()) << c.what;
  }
}

TEST_F(AdNetworkTest, AnAdvertIsShownOnceAndOneAtATime) {
  const std::shared_ptr<Advert> first = LoadOne();
  const std::shared_ptr<Advert> second = LoadOne();
  Watched w1, w2;
  w1.Listen(*first);
  w2.Listen(*second);
  network->Show(first);
  network->Show(second);
  EXPECT_EQ(w2.showFailures, std::vector<std::string>{"another advert is on screen"});
  EXPECT_EQ(network->onScreen(), first.get());
  network->Skip();
  // The screen is free again after Skip, so this refusal comes from the advert's own state and not
  // from another advert being shown.
  network->Show(first);
  EXPECT_EQ(w1.showFailures, std::vector<std::string>{"the advert was already shown"});
}

TEST_F(AdNetworkTest, ADestroyedAdvertLeavesTheScreenSilentlyAndStaysAlive) {
  std::shared_ptr<Advert> advert = LoadOne();
  Watched w;
  w.Listen(*advert);
  network->Show(advert);
  const std::weak_ptr<Advert> seen = advert;
  advert.reset();  // the network holds what is on screen
  ASSERT_FALSE(seen.expired());
  // The temporary from lock() holds the advert until the end of this statement, so it outlives the
  // call and expires right after it.
  network->Destroy(*seen.lock());
  EXPECT_EQ(network->onScreen(), nullptr);
  EXPECT_EQ(w.closed, 0);
  EXPECT_TRUE(seen.expired());
}

TEST_F(AdNetworkTest, AListenerMayLetGoOfTheAdvertWhileItCloses) {
  auto advert = LoadOne();
  int paid = 0;
  advert->onPaid.Add([&](const AdReward& reward) {
    ++paid;
    EXPECT_EQ(reward.type, SimulatedAdNetwork::kRewardType);
  });
  // Runs inside Finish and drops the test's last reference, so the advert lives through the rest
  // of the call only if the network holds it meanwhile.
  advert->onClosed.Add([&] {
    network->Destroy(*advert);
    advert.reset();
  });
  network->Show(advert);
  EXPECT_TRUE(network->Finish());
  EXPECT_EQ(paid, 1);
  EXPECT_FALSE(advert);
}

TEST_F(AdNetworkTest, TheAdvertsRunningTimeCountsDownInRealTime) {
  auto advert = LoadOne();
  network->Show(advert);
  EXPECT_DOUBLE_EQ(network->secondsLeft(), network->settings().advertSeconds);
  engine.Advance(2);
  EXPECT_NEAR(network->secondsLeft(), network->settings().advertSeconds - 2, 1e-6);
  // 102 s in total run past the end of the advert, and the count stops at zero instead of going
  // negative.
  engine.Advance(100);
  EXPECT_EQ(network->secondsLeft(), 0.0);
}

}  // namespace
}  // namespace services
