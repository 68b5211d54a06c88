// The console's backend command, and the online road as a script plays it:
// a registration, a race's lap posted to its boards, the top list and the
// places around the player on the track's ranking panel, and a deletion
// asked for another player's account, refused.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/HeadlessGame.h"
#include "engine/Engine.h"
#include "racing/RacingOnline.h"
#include "scenes/SceneList.h"
#include "services/BackendClient.h"
#include "tests/racing/RaceRunState.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

class OnlineCommandsTest : public ::testing::Test {
 protected:
  OnlineCommandsTest() : game(HeadlessGameOptions{.persistentSave = false}, SceneList::Build()) {
    ResetRaceRunState();
    game.Boot();
    Expect("waitscene Menu", {});
  }
  std::vector<std::string> Run(std::string_view line) { return game.console().Execute(line); }
  void Expect(std::string_view line, const std::vector<std::string>& printed) { EXPECT_EQ(Run(line), printed) << line; }
  void Script(std::initializer_list<const char*> lines) {
    for (const char* line : lines) Expect(line, {});
  }

  HeadlessGame game;
};

TEST_F(OnlineCommandsTest, TheBackendCommandTellsWhereAndWhoAndRefusesWhatItCannotDo) {
  EXPECT_THAT(Run("backend"), ElementsAre("embedded (:memory:) logged-out"));
  Expect("backend put CarData []", {"error: nobody is logged in"});
  Expect("backend fail both CarData", {"error: 'both' is neither set nor get"});
  EXPECT_THAT(Run("backend fail set"), ElementsAre(StartsWith("error: usage: backend fail")));
  Expect("backend put CarData", {"error: usage: backend put KEY TEXT"});
  EXPECT_THAT(Run("backend nonsense"), ElementsAre(StartsWith("error: usage: backend")));
  Expect("backend wait -1", {"error: a time cannot be negative"});
  Expect("backend rows", {});
  Expect("backend wait", {});
}

TEST_F(OnlineCommandsTest, RawRecordsAndFaultsOnCueAnswerAsTheBackendDoes) {
  Expect("wait 0.5", {});  // the menu's own uploads are done with
  Script({"tap btnConta", "tap btnSalvarProgresso", "type emailInput ana@example.com", "type passwordInput segredo1",
          "type nameInput Ana", "tap btnRegistrar", "backend wait"});
  services::BackendClient& client = services::BackendClient::Of(game.engine());
  const auto cloud = [&](const std::string& key) {
    std::string text = "absent";
    client.ReadRecords(
        client.playerId(), {key},
        [&](const std::map<std::string, std::string>& records) {
          if (records.contains(key)) text = records.at(key);
        },
        [&](const services::BackendError& e) { text = "error " + e.message; });
    Expect("backend wait", {});
    return text;
  };
  // A raw text is stored as given, blanks and all.
  Expect("backend put MoneyData {\"qntDinheiroPF\": 77}", {});
  EXPECT_EQ(cloud("MoneyData"), "{\"qntDinheiroPF\": 77}");
  // What the backend refuses is the command's error line.
  Expect("backend put Wallet 1", {"error: This game keeps no record of that name."});
  Expect("backend put MoneyData " + std::string(300, '1'), {"error: The record MoneyData is larger than 256 bytes"});
  // One failure each, then the record works again.
  Expect("backend fail set MoneyData", {});
  Expect("backend put MoneyData {}", {"error: The record MoneyData is unavailable"});
  Expect("backend put MoneyData {}", {});
  Expect("backend fail get MoneyData", {});
  EXPECT_EQ(cloud("MoneyData"), "error The record MoneyData is unavailable");
  EXPECT_EQ(cloud("MoneyData"), "{}");
}

TEST_F(OnlineCommandsTest, RegisterPostARaceReadTheBoardsAndFailToDeleteAnotherAccount) {
  // Bia plays on another device.
  services::BackendClient& client = services::BackendClient::Of(game.engine());
  client.Register("bia@example.com", "segredo2", "Bia", nullptr, nullptr);
  Expect("backend wait", {});
  client.SubmitStatistic("barueriAOriginal", -80000, nullptr, nullptr);
  Expect("backend wait", {});
  const std::string bia = client.playerId();
  client.LogOut();

  Script({"tap btnConta", "tap btnSalvarProgresso", "type emailInput ana@example.com", "type passwordInput segredo1",
          "type nameInput Ana", "tap btnRegistrar", "backend wait"});
  EXPECT_THAT(Run("backend"), ElementsAre(HasSubstr("logged-in")));
  Expect("text messageText", {"Cadastrado e conectado!"});
  Expect("active btnSairConta", {"true"});

  // The race's lap, as the lap timer posts it to the overall and class boards.
  RacingOnline::Of(game.engine()).SendLeaderboard("barueriAOriginal", 83.456F);
  RacingOnline::Of(game.engine()).SendLeaderboard("barueriAOriginalClasseC", 83.456F);
  Expect("backend wait", {});

  Script({"tap btnJogar", "tap Map_barueri/btnRanking", "backend wait"});
  Expect("backend rows", {"1 | Bia | 1:20.000", "2 | Ana | 1:23.456"});
  Script({"tap btnClasseC", "backend wait"});
  Expect("backend rows", {"1 | Ana | 1:23.456"});
  Expect("interactable btnClasseC", {"false"});
  Script({"tap btnGeral", "backend wait", "tap btnTop10", "backend wait"});
  Expect("backend rows", {"1 | Bia | 1:20.000", "2 | Ana | 1:23.456 *"});
  Expect("text btnTop10", {"TOP\u00A050 GLOBAL"});

  // Bia's id is on the board; this device's deletion button is pointed at it.
  Expect("pref set NuvemId string " + bia, {});
  Script({"tap btnConta", "tap btnExcluirConta", "backend wait", "frames 2"});
  EXPECT_THAT(Run("backend"), ElementsAre(HasSubstr("logged-in")));
  Expect("pref get Email", {"string ana@example.com"});
  EXPECT_THAT(Run("log"), ::testing::Contains(HasSubstr("Erro ao deletar conta: HTTP 403")));
}

}  // namespace
