// The boards in the game: submissions, the top list, the list around the
// player, the tabs and the top/around toggle.

#include <gmock/gmock.h>

#include "OnlineFixture.h"
#include "engine/ScopedService.h"
#include "online/OnlineRacing.h"
#include "online/RankingPanelInitializer.h"
#include "online/RankingTimeUI.h"
#include "online/RankingUI.h"
#include "progress/SaveKeys.h"
#include "services/CredentialStore.h"

using ::testing::ElementsAre;

class LeaderboardTest : public OnlineTest {
 protected:
  // Registers `count` other players with laps of 40 s, 40.1 s, ... on the
  // board, then logs the test's own player in; the client stays logged in
  // as Ana.
  void Populate(const std::string& board, int count) {
    // A single client plays every pilot in turn, so each must log out before the next registers.
    // Laps go in as negative milliseconds, which makes the quickest lap the highest value:
    // Piloto1's 40.1 s is sent as -40100.
    for (int i = 0; i < count; ++i) {
      client().Register("p" + std::to_string(i) + "@example.com", "segredo1", "Piloto" + std::to_string(i), nullptr,
                        nullptr);
      // Answers arrive on the next frame. Without this one the client would not be logged in yet
      // when the lap is sent.
      engine().RunFrames(1);
      client().SubmitStatistic(board, -(40000 + i * 100), nullptr, nullptr);
      engine().RunFrames(1);
      client().LogOut();
    }
    RegisterAna();
  }
};

TEST_F(LeaderboardTest, ALapGoesToTheBoardOnlyWhileLoggedIn) {
  manager().SendLeaderboard("barueriAOriginal", 83.456F);
  Settle();
  RegisterAna();
  // The same lap again through OnlineRacing, the way a race posts it, now with a login.
  OnlineRacing().SendLeaderboard("barueriAOriginal", 83.456F);
  Settle();
  manager().GetLeaderboard("barueriAOriginal");
  Settle();
  // 83.456 s is one minute and 23.456 s.
  EXPECT_THAT(RowTexts(), ElementsAre("1 | Ana | 1:23.456"));
  EXPECT_FLOAT_EQ(manager().verticalScrollbar->value(), 1.0F);
}

TEST_F(LeaderboardTest, LoggedOutBothListsShowTheNoticeAndSendNothing) {
  for (const auto& ask : {&NuvemManager::GetLeaderboard, &NuvemManager::GetLeaderboardAroundPlayer}) {
    // Hidden again on each pass, so the notice left by the first request cannot satisfy the check
    // on the second.
    manager().panelLoginAviso->setActive(false);
    (manager().*ask)("barueriAOriginal");
    EXPECT_TRUE(manager().panelLoginAviso->isActiveSelf());
    EXPECT_FALSE(manager().rowsParent->isActiveSelf());
    // Nothing is pending, so the login was checked before a request was queued.
    EXPECT_EQ(client().transport().pending(), 0);
  }
}

TEST_F(LeaderboardTest, AnEmptyBoardAroundThePlayerShowsThePlaceholderRow) {
  RegisterAna();
  manager().GetLeaderboardAroundPlayer("curitibaAOriginal");
  Settle();
  EXPECT_THAT(RowTexts(), ElementsAre("- | Ana | - : --. ---"));
  // Child 0 is the position label; its highlight colour marks the player's own row.
  EXPECT_EQ(manager().Rows()[0]->transform().child(0).sceneObject().Find<engine::Text>()->color,
            NuvemManager::kHighlight);
  EXPECT_FLOAT_EQ(manager().verticalScrollbar->value(), 1.0F);
}

TEST_F(LeaderboardTest, APlayerWithoutALapSeesThePlaceholderAboveTheTop) {
  Populate("barueriAOriginal", 3);
  manager().GetLeaderboardAroundPlayer("barueriAOriginal");
  Settle();
  // The placeholder is put in front of the list and takes no rank, so the others keep 1 to 3.
  EXPECT_THAT(RowTexts(), ElementsAre("- | Ana | - : --. ---", "1 | Piloto0 | 0:40.000", "2 | Piloto1 | 0:40.100",
                                      "3 | Piloto2 | 0:40.200"));
}

TEST_F(LeaderboardTest, FarDownTheBoardThePlayersRowIs45thOf50AndScrolledToTheBottom) {
  // Piloto0 to Piloto61 hold laps from 40.0 s to 46.1 s, in rank order: pilot n is at rank n + 1
  // until Ana's lap comes in.
  Populate("barueriAOriginal", 62);
  manager().SendLeaderboard("barueriAOriginal", 45.55F);  // between P55 (45.5) and P56 (45.6): 57th
  Settle();
  manager().GetLeaderboardAroundPlayer("barueriAOriginal");
  Settle();
  const std::vector<std::string> rows = RowTexts();
  // Stops the test here if the list is short, as the next lines index into it.
  ASSERT_EQ(rows.size(), 50U);
  // The 50 rows cover ranks 13 to 62, so index 44 is rank 13 + 44 = 57. Of the 63 laps on the
  // board, only the last is left out.
  EXPECT_EQ(rows[44], "57 | Ana | 0:45.550");
  EXPECT_EQ(rows[0], "13 | Piloto12 | 0:41.200");
  EXPECT_FLOAT_EQ(manager().verticalScrollbar->value(), 0.0F);
}

TEST_F(LeaderboardTest, ATransportFailureKeepsTheListAndShowsTheError) {
  RegisterAna();
  manager().SendLeaderboard("barueriAOriginal", 83.456F);
  Settle();
  manager().GetLeaderboard("barueriAOriginal");
  Settle();
  // A board the backend does not know makes the request fail after a good list is already on
  // screen.
  manager().GetLeaderboard("notABoard");
  Settle();
  EXPECT_THAT(RowTexts(), ElementsAre("1 | Ana | 1:23.456"));
  EXPECT_EQ(screen.message->text, "Unknown statistic.");
}

// A ranking panel's tabs and toggle, built as the menu builds them.
class RankingPanelTest : public LeaderboardTest {
 protected:
  RankingPanelTest() {
    panel = &engine::SceneObject::Create("pnlRanking");
    // Inactive while it is being wired up, so the components do not start with empty fields; a
    // test shows the panel when it wants the load to begin.
    panel->setActive(false);
    ui = &panel->Add<RankingUI>();
    ui->baseBoardName = "barueriAOriginal";
    for (auto* field :
         {&ui->btnGeral, &ui->btnClasseD, &ui->btnClasseC, &ui->btnClasseB, &ui->btnClasseA, &ui->btnClasseS}) {
      *field = &engine::SceneObject::Create("tab", &panel->transform()).Add<engine::Button>();
    }
    engine::SceneObject& toggleObject = engine::SceneObject::Create("RankingTimeUI", &panel->transform());
    toggle = &toggleObject.Add<RankingTimeUI>();
    toggle->btnTop10 = &toggleObject.Add<engine::Button>();
    toggle->btnTopTxt = &engine::SceneObject::Create("Text", &toggleObject.transform()).Add<engine::Text>();
    ui->rankingTimeUI = toggle;
  }
  engine::SceneObject* panel = nullptr;
  RankingUI* ui = nullptr;
  RankingTimeUI* toggle = nullptr;
};

TEST_F(RankingPanelTest, ShowingThePanelLoadsTheOverallTopAndAClassTabItsOwnBoard) {
  RegisterAna();
  // The two boards get different laps, so the row on screen tells which board was asked.
  client().SubmitStatistic("barueriAOriginal", -83456, nullptr, nullptr);
  client().SubmitStatistic("barueriAOriginalClasseC", -90000, nullptr, nullptr);
  Settle();
  panel->setActive(true);
  Settle();
  EXPECT_THAT(RowTexts(), ElementsAre("1 | Ana | 1:23.456"));
  EXPECT_FALSE(ui->btnGeral->interactable);

  // Set to the opposite of what is expected below, so the check proves that the tab click resets
  // it.
  toggle->isShowingMyPosition = false;
  ui->btnClasseC->Click();
  Settle();
  EXPECT_THAT(RowTexts(), ElementsAre("1 | Ana | 1:30.000"));
  // Only the chosen tab is disabled; choosing another must enable the previous one again.
  for (const auto& tab : ui->botoes) EXPECT_EQ(tab->interactable, tab.get() != ui->btnClasseC.get());
  EXPECT_TRUE(toggle->isShowingMyPosition);
  EXPECT_EQ(toggle->nomeLeaderboard, "barueriAOriginalClasseC");
  EXPECT_EQ(toggle->btnTopTxt->text, services::Localization::Instance().Get("MINHA POSIÇÃO"));
  EXPECT_EQ(toggle->btnTop10->colors.normalColor, toggle->corEmpty);

  // Configured again, the tabs keep one handler each.
  ui->ConfigurarBotoes("barueriAOriginal");
  // Empties the queue first, so the count below holds the click's requests alone. A second handler
  // on the tab would make it two.
  Settle();
  ui->btnClasseC->Click();
  EXPECT_EQ(client().transport().pending(), 1);
}

TEST_F(RankingPanelTest, TheToggleSwitchesBetweenAroundMeAndTheTop) {
  RegisterAna();
  toggle->SetLeaderboard("barueriAOriginal");
  toggle->btnLeaderboard();
  // The flag and the label tell what the next press brings, not what is on screen. After this
  // press the list is the one around the player, the flag is false and the label offers the top
  // 50.
  EXPECT_FALSE(toggle->isShowingMyPosition);
  EXPECT_EQ(toggle->btnTopTxt->text, "TOP\u00A050 GLOBAL");
  EXPECT_EQ(toggle->btnTop10->colors.normalColor, engine::Color::white());
  Settle();
  EXPECT_THAT(RowTexts(), ElementsAre("- | Ana | - : --. ---"));
  toggle->btnLeaderboard();
  EXPECT_TRUE(toggle->isShowingMyPosition);
}

TEST_F(RankingPanelTest, APanelWithoutABoardNameWarnsAndAsksNothing) {
  RegisterAna();
  ui->baseBoardName.clear();
  // Clears earlier lines, so the warning found below must come from showing this panel.
  engine::Log::Clear();
  panel->setActive(true);
  EXPECT_TRUE(engine::Log::Contains("RankingUI: baseBoardName não definido em pnlRanking", engine::LogLevel::Warning));
  EXPECT_EQ(client().transport().pending(), 0);
  // The initializer asks without the check.
  panel->setActive(false);
  ui->baseBoardName = "barueriAOriginal";
  panel->Add<RankingPanelInitializer>();
  panel->setActive(true);
  // One request comes from RankingUI, which now has a board name, and one from the initializer.
  EXPECT_EQ(client().transport().pending(), 2);
}

TEST_F(LeaderboardTest, ARaceWithoutAnAccountManagerStillPostsItsLap) {
  RegisterAna();
  engine::Destroy(manager().sceneObject());
  // Gives the destruction a frame to take effect; the assertion then makes sure the manager is
  // really gone before the lap is posted.
  engine().RunFrames(1);
  ASSERT_EQ(NuvemManager::Instance.get(), nullptr);
  OnlineRacing().SendLeaderboard("barueriAOriginalClasseC", 90.0F);
  EXPECT_EQ(client().transport().pending(), 1);
  // Passing a later frame number delivers the answers that are due then, without running the
  // engine.
  client().Deliver(engine().time().frameCount + 1);
  std::vector<services::BoardRow> rows;
  // With no manager to show a list, the board is read straight from the client, from the first
  // place and at most 50 rows.
  client().BoardFrom(
      "barueriAOriginalClasseC", 0, 50, [&](const auto& r) { rows = r; }, nullptr);
  client().Deliver(engine().time().frameCount + 2);
  ASSERT_EQ(rows.size(), 1U);
  EXPECT_EQ(rows[0].value, -90000);
}

TEST_F(LeaderboardTest, AResetOfProgressForgetsTheStoredPassword) {
  RegisterAna();
  OnlineRacing().EraseStoredPassword();
  // Read gives an empty result once nothing is stored under the key.
  EXPECT_FALSE(services::CredentialStore::Of(engine()).Read(std::string(SaveKeys::kPassword)));
}
