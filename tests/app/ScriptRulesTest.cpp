// What scripts rely on, each answer with its error line: a control's drawn
// tint, the embedded backend's injected faults and raw records, its answers
// by the next frame, and the device clock and the advertising network set
// before the first scene load holding once the menu runs.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/HeadlessGame.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "scenes/SceneList.h"
#include "services/BackendClient.h"
#include "tests/app/ConsoleFixture.h"
#include "tests/racing/RaceRunState.h"

namespace app::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The locked button of the controls scene, drawn with an orange picture: the
// disabled tint (0.78, 0.78, 0.78, 0.5) darkens and fades it, and it is gone
// once the button can be pressed again.
TEST_F(ConsoleTest, TintIsThePicturesColourTimesTheControlsStateTint) {
  Play(game.console(), {{"load Controls", {}}, {"frames 1", {}}});
  engine::SceneObject& locked = *engine::SceneObject::FindNamed("btnLocked");
  auto& picture = locked.Add<engine::Image>();
  picture.color = {1, 0.5F, 0, 1};
  auto& button = *locked.Find<engine::Button>();
  button.setTargetGraphic(&picture);
  Play(game.console(), {
                           {"wait 0.2", {}},
                           {"color btnLocked", {"1 0.5 0 1"}},
                           {"tint btnLocked", {"0.78 0.39 0 0.5"}},
                           {"tint title", {"1 0 0 1"}},
                           {"tint btnOk", {"error: 'btnOk' has no image or text"}},
                           {"tint nothing", {"error: no object 'nothing'"}},
                           {"tint", {"error: usage: tint NAME"}},
                       });
  button.interactable = true;
  Play(game.console(), {{"wait 0.2", {}}, {"tint btnLocked", {"1 0.5 0 1"}}});
}

class BackendRecordsTest : public ConsoleTest {
 protected:
  services::BackendClient& client() { return services::BackendClient::Of(game.engine()); }

  void Register() {
    client().Register("ana@example.com", "segredo1", "Ana", nullptr, nullptr);
    ASSERT_THAT(Run("backend wait"), IsEmpty());
    ASSERT_TRUE(client().loggedIn());
  }
  // One upload of CarData: "stored" or the error's code.
  std::string Upload() {
    std::string outcome = "no answer";
    client().StoreRecords(
        {{"CarData", "[1]"}}, [&] { outcome = "stored"; },
        [&](const services::BackendError& e) { outcome = e.code; });
    EXPECT_THAT(Run("backend wait"), IsEmpty());
    return outcome;
  }
  // One download of CarData: its text or the error's code.
  std::string Download() {
    std::string outcome = "no answer";
    client().ReadRecords(
        client().playerId(), {"CarData"},
        [&](const std::map<std::string, std::string>& records) {
          outcome = records.contains("CarData") ? records.at("CarData") : "missing";
        },
        [&](const services::BackendError& e) { outcome = e.code; });
    EXPECT_THAT(Run("backend wait"), IsEmpty());
    return outcome;
  }
};

TEST_F(BackendRecordsTest, AFailTakesTheNextCallOfThatRecordOnceAndPutStoresTheRawText) {
  Register();
  EXPECT_THAT(Run("backend put CarData [1, \"two\", {}]"), IsEmpty());
  EXPECT_THAT(Run("backend wait"), IsEmpty());
  EXPECT_EQ(Download(), "[1, \"two\", {}]") << "put stores the text as it is, however a client would read it";
  EXPECT_THAT(Run("backend fail get CarData"), IsEmpty());
  EXPECT_EQ(Download(), "ServiceUnavailable");
  EXPECT_EQ(Download(), "[1, \"two\", {}]") << "a fault is for one call";
  EXPECT_THAT(Run("backend fail set CarData"), IsEmpty());
  EXPECT_THAT(Run("backend fail get OtherRecord"), IsEmpty());
  EXPECT_EQ(Upload(), "ServiceUnavailable");
  EXPECT_EQ(Upload(), "stored");
  EXPECT_EQ(Download(), "[1]") << "a fault on another record leaves this one alone";
  Play(game.console(), {
                           {"backend put CarData", {"error: usage: backend put KEY TEXT"}},
                           {"backend fail set", {"error: usage: backend fail set|get KEY"}},
                           {"backend fail now CarData", {"error: 'now' is neither set nor get"}},
                       });
}

TEST(BackendOnAServerTest, OnlyTheEmbeddedBackendCanBeToldToFail) {
  // Nothing is sent: an address is enough.
  HeadlessGame game(HeadlessGameOptions{.persistentSave = false, .backendUrl = "http://127.0.0.1:9"}, FixtureScenes());
  game.Boot();
  Play(game.console(), {
                           {"backend", {"http://127.0.0.1:9 logged-out"}},
                           {"backend fail set CarData", {"error: only the embedded backend can be told to fail"}},
                           {"backend put CarData []", {"error: nobody is logged in"}},
                       });
}

class MenuRulesTest : public ::testing::Test {
 protected:
  MenuRulesTest() : game(HeadlessGameOptions{.persistentSave = false}, SceneList::Build()) { ResetRaceRunState(); }
  HeadlessGame game;
};

// The menu's registration, answered by the embedded backend on the frame
// after the tap: one frame, never real time.
TEST_F(MenuRulesTest, TheEmbeddedBackendAnswersOnTheNextFrame) {
  game.Boot();
  Play(game.console(), {
                           {"waitscene Menu", {}},
                           {"tap btnConta", {}},
                           {"tap btnSalvarProgresso", {}},
                           {"type emailInput ana@example.com", {}},
                           {"type passwordInput segredo1", {}},
                           {"type nameInput Ana", {}},
                           {"tap btnRegistrar", {}},
                           {"backend", {"embedded (:memory:) logged-out"}},
                           {"frames 1", {}},
                           {"backend", {"embedded (:memory:) logged-in ..."}},
                           {"text messageText", {"Cadastrado e conectado!"}},
                       });
}

// Set before the first load, the network's settings hold when the menu asks
// for its adverts, and the clock is the one set, moved by the frames run.
TEST(MenuBeforeTheFirstLoadTest, TheClockAndTheAdvertNetworkSetBeforeTheFirstLoadHoldInTheMenu) {
  struct Case {
    const char* setting;
    const char* adverts;
  };
  const std::vector<Case> cases = {
      {"ad fill 1", "screen none interstitial ready rewarded ready pending 0"},
      {"ad fill 0", "screen none interstitial none rewarded none pending 0"},
      {"ad fail on", "screen none interstitial none rewarded none pending 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    ResetRaceRunState();
    HeadlessGame fresh(HeadlessGameOptions{.persistentSave = false}, SceneList::Build());
    Play(fresh.console(), {
                              {"clock set 2024-05-01T12:00:00Z", {}},
                              {"clock advance 30", {}},
                              {c.setting, {}},
                              {"load 0", {}},
                              {"waitscene Menu", {}},
                              {"wait 1.5", {}},
                              {"ad", {c.adverts}},
                              {"ad finish", {"error: no advert is on screen"}},
                              {"ad skip", {"error: no advert is on screen"}},
                          });
    // Every frame run since the clock was set is 1/60 s of it, and nothing else moved it.
    const long long frames = fresh.engine().time().frameCount;
    const auto expected = std::chrono::sys_seconds(std::chrono::sys_days(std::chrono::year(2024) / 5 / 1)) +
                          std::chrono::hours(12) + std::chrono::seconds(30);
    const auto drift = fresh.engine().clock().utcNow() - expected;
    EXPECT_NEAR(std::chrono::duration<double>(drift).count(), static_cast<double>(frames) / 60.0, 1e-3);
  }
}

}  // namespace
}  // namespace app::testing
