// The account screen on the embedded backend: registration, login by hand
// and at start, recovery, logout, deletion, and the failure paths.

#include <gmock/gmock.h>

#include <filesystem>

#include "OnlineFixture.h"
#include "online/OnlineSettings.h"
#include "progress/SaveKeys.h"
#include "services/CredentialStore.h"
#include "tests/TestFolder.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// The save keys are passed on as std::string, which a string_view does not convert to by itself.
std::string Key(std::string_view key) { return std::string(key); }

std::string AllLog() {
  std::string all;
  for (const engine::LogLine& line : engine::Log::Lines()) all += line.message + "\n";
  return all;
}

}  // namespace

class AccountTest : public OnlineTest {};

TEST_F(AccountTest, NameAndPasswordAreCheckedOnTheDeviceNameFirst) {
  // The first row breaks both rules yet gets the message about the name, which shows the order of
  // the checks. The phrases are translation keys, so the check looks them up as the screen does.
  const struct {
    const char* name;
    const char* password;
    const char* phrase;
  } cases[] = {
      {"An", "12345", "Nome de usuário inválido!"},
      {"An", "123456", "Nome de usuário inválido!"},
      {"Ana", "12345", "Senha: mínimo de 6 caracteres!"},
  };
  for (const auto& c : cases) {
    Fill("ana@example.com", c.password, c.name);
    manager().RegisterButton();
    engine().RunFrames(2);
    EXPECT_EQ(screen.message->text, services::Localization::Instance().Get(c.phrase)) << c.name << " " << c.password;
    EXPECT_FALSE(client().loggedIn());
  }
  // Just past the six seconds a message stays on screen.
  engine().Advance(6.1);
  EXPECT_EQ(screen.message->text, "");
}

TEST_F(AccountTest, RegistrationStoresTheAccountAndKeepsThePasswordOutOfTheSave) {
  RegisterAna();  // a name of 3 and ... a password of 8
  ASSERT_TRUE(client().loggedIn());
  EXPECT_EQ(screen.message->text, services::Localization::Instance().Get("Registered and logged in!"));
  EXPECT_EQ(prefs().GetString(SaveKeys::kEmail), "ana@example.com");
  EXPECT_EQ(prefs().GetString(SaveKeys::kNuvemId), client().playerId());
  EXPECT_EQ(prefs().GetString(SaveKeys::kDisplayName), "Ana");
  // The password goes to the credential store alone; the prefs must not even hold its key.
  EXPECT_FALSE(prefs().HasKey(SaveKeys::kPassword));
  EXPECT_EQ(services::CredentialStore::Of(engine()).Read(Key(SaveKeys::kPassword)), "segredo1");
  EXPECT_TRUE(screen.name->readOnly);
  EXPECT_FALSE(manager().btnSalvarProgresso->isActiveSelf());
  EXPECT_TRUE(manager().btnSairConta->isActiveSelf());
  EXPECT_TRUE(manager().panelInicialInfo->isActiveSelf());
  // Registration presses the back button itself, counted by the handler that Build binds to it.
  EXPECT_EQ(screen.backClicks, 1);
  EXPECT_THAT(AllLog(), HasSubstr("Successful SetData!"));
}

TEST_F(AccountTest, ABackendErrorShowsTheServicesTextForSixSecondsAndNeverThePassword) {
  RegisterAna();
  manager().recarregarSceneDeslogar();  // log out, wiping the device
  Settle();
  Fill("ana@example.com", "wrong-password");
  manager().LoginButton();
  Settle();
  EXPECT_EQ(screen.message->text, "Invalid e-mail address or password");
  // The log gets the error's name while the player sees the service's text. What was typed as
  // password must be in neither.
  EXPECT_THAT(AllLog(), HasSubstr("InvalidEmailOrPassword"));
  EXPECT_THAT(AllLog(), Not(HasSubstr("wrong-password")));
  EXPECT_FALSE(prefs().HasKey(SaveKeys::kEmail));
  engine().Advance(6.1);
  EXPECT_EQ(screen.message->text, "");
  // A second registration of the same address shows the detail text.
  Fill("ana@example.com", "segredo1", "Ana");
  manager().RegisterButton();
  Settle();
  EXPECT_EQ(screen.message->text, "Email address already exists.");
}

TEST_F(AccountTest, TheFirstLoginOnADeviceStoresTheAccountAndReloadsTheScene) {
  RegisterAna();
  const std::string id = client().playerId();
  manager().recarregarSceneDeslogar();
  Settle();
  // The test needs an empty device, because a stored account would turn the login below into a
  // repeated one.
  ASSERT_EQ(prefs().Count(), 0U);
  Fill("ana@example.com", "segredo1");
  const int before = manager().objectId();  // a new scene may reuse the old one's memory
  manager().LoginButton();
  Settle();
  EXPECT_TRUE(client().loggedIn());
  EXPECT_EQ(prefs().GetString(SaveKeys::kEmail), "ana@example.com");
  EXPECT_EQ(prefs().GetString(SaveKeys::kNuvemId), id);
  EXPECT_EQ(prefs().GetString(SaveKeys::kDisplayName), "Ana");
  EXPECT_NE(manager().objectId(), before) << "the scene was not reloaded";
  // In the reloaded menu the logged-in buttons show and the name is kept.
  EXPECT_TRUE(manager().btnSairConta->isActiveSelf());
  EXPECT_EQ(screen.name->text(), "Ana");
}

TEST_F(AccountTest, ALoginWhileTheAccountIsStoredWritesOnlyTheNameAndUpdatesThePassword) {
  RegisterAna();
  // Logging out on the client alone leaves the account stored on the device, unlike
  // recarregarSceneDeslogar, which wipes it.
  client().LogOut();
  // The old name and password are planted so that the login is seen to replace them.
  prefs().SetString(SaveKeys::kDisplayName, "Old");
  services::CredentialStore::Of(engine()).Store(Key(SaveKeys::kPassword), "stale");
  const std::vector<std::string> keysBefore = prefs().Keys();
  Fill("ana@example.com", "segredo1");
  const int before = manager().objectId();  // a new scene may reuse the old one's memory
  manager().LoginButton();
  Settle();
  EXPECT_TRUE(client().loggedIn());
  EXPECT_EQ(manager().objectId(), before) << "no download and no reload";
  // The same set of keys before and after shows that nothing was downloaded into the save.
  EXPECT_EQ(prefs().Keys(), keysBefore);
  EXPECT_EQ(prefs().GetString(SaveKeys::kDisplayName), "Ana");
  EXPECT_EQ(services::CredentialStore::Of(engine()).Read(Key(SaveKeys::kPassword)), "segredo1");
}

TEST_F(AccountTest, ALoginToAnotherAccountIsAFirstLoginNotAMerge) {
  RegisterAna();
  client().LogOut();
  // Bia exists on the backend; this device holds Ana's account.
  client().Register("bia@example.com", "segredo2", "Bia", nullptr, nullptr);
  Settle();
  // Kept now, since the id is gone after the logout and is compared with the stored one later.
  const std::string bia = client().playerId();
  client().LogOut();
  Fill("bia@example.com", "segredo2");
  const int before = manager().objectId();  // a new scene may reuse the old one's memory
  // The stored address is still Ana's. Because it differs from the one typed, the login replaces
  // the stored account and reloads the scene.
  manager().LoginButton();
  Settle();
  EXPECT_EQ(prefs().GetString(SaveKeys::kEmail), "bia@example.com");
  EXPECT_EQ(prefs().GetString(SaveKeys::kNuvemId), bia);
  EXPECT_EQ(services::CredentialStore::Of(engine()).Read(Key(SaveKeys::kPassword)), "segredo2");
  EXPECT_NE(manager().objectId(), before);
}

TEST_F(AccountTest, RecoveryAnswersAlikeForAKnownAndAnUnknownAddress) {
  RegisterAna();
  // The same answer for both addresses, so the screen does not tell which ones have an account.
  for (const char* address : {"ana@example.com", "nobody@example.com"}) {
    screen.email->setText(address);
    manager().ResetPasswordButton();
    Settle();
    EXPECT_EQ(screen.message->text, services::Localization::Instance().Get("Email de redefinição de senha enviado!"))
        << address;
  }
  // Only a malformed address gets a different answer, which says nothing about accounts.
  screen.email->setText("not an address");
  manager().ResetPasswordButton();
  Settle();
  EXPECT_EQ(screen.message->text, "Email address is not valid.");
}

// The whole logout, uploads then the wipe, is played on the menu scene with
// its cloud save (tests/scenes/CloudSaveTest.cpp); a screen without one has
// nothing to upload the save with, so it keeps it.
TEST_F(AccountTest, ALogoutWithoutTheCloudSaveKeepsTheDeviceSave) {
  RegisterAna();
  // Some progress of the player's own, which a wipe without an upload would lose.
  prefs().SetInt("QtdDinheiro", 5000);
  manager().DeslogarButton();
  Settle();
  EXPECT_TRUE(client().loggedIn());
  // Stopping must also clear the loading flag and hide the loading screen, or the player would be
  // stuck behind it.
  EXPECT_FALSE(manager().deslogarLoading);
  EXPECT_FALSE(screen.loader->tela->isActiveSelf());
  EXPECT_EQ(prefs().GetInt("QtdDinheiro"), 5000);
  EXPECT_TRUE(services::CredentialStore::Of(engine()).Read(Key(SaveKeys::kPassword)));
  EXPECT_THAT(AllLog(), HasSubstr("logout stopped, the save stays on this device"));
}

TEST_F(AccountTest, DeletionOfTheOwnAccountWipesTheDeviceAndTheBackend) {
  RegisterAna();
  screen.deletion->ExcluirContaButton();
  Settle();
  EXPECT_FALSE(client().loggedIn());
  EXPECT_EQ(prefs().Count(), 0U);
  EXPECT_THAT(AllLog(), HasSubstr("Conta deletada com sucesso!"));
  // Logging in with the old address and password must fail, which shows that the account is gone
  // from the backend and not just from the device.
  Fill("ana@example.com", "segredo1");
  manager().LoginButton();
  Settle();
  EXPECT_FALSE(client().loggedIn());
}

TEST_F(AccountTest, ADeletionForAnotherPlayerIsRefusedAndLeavesEverythingAsItWas) {
  // Bia registers first and Ana last, so the deletion below is sent with Ana's login but names
  // Bia's id.
  client().Register("bia@example.com", "segredo2", "Bia", nullptr, nullptr);
  Settle();
  const std::string bia = client().playerId();
  client().LogOut();
  RegisterAna();
  prefs().SetInt("QtdDinheiro", 5000);
  // Shown by hand, so the check below proves that a refused deletion hides it again.
  screen.loader->ShowLoadingScreen();
  screen.deletion->DeleteAccount(bia);
  Settle();
  EXPECT_TRUE(client().loggedIn());
  EXPECT_EQ(prefs().GetInt("QtdDinheiro"), 5000);
  EXPECT_FALSE(screen.loader->tela->isActiveSelf());
  EXPECT_THAT(AllLog(), HasSubstr("Erro ao deletar conta: HTTP 403"));
  // The deletion code goes with the request and must not reach the log, even when the error is
  // reported.
  EXPECT_THAT(AllLog(), Not(HasSubstr(OnlineSettings::Of(engine()).deletionCode)));
  // Bia's account is still there.
  client().LogOut();
  client().LogIn("bia@example.com", "segredo2", nullptr, nullptr);
  Settle();
  EXPECT_TRUE(client().loggedIn());
}

TEST(DeletePlayerRequestTest, TheBodyKeepsItsFormWithItsValuesEscaped) {
  EXPECT_EQ(DeletePlayerRequest::Body("AD7F1", "0a1b"), R"({"titleId": "AD7F1", "nuvemId": "0a1b"})");
  // The value tries to close its string and add a second nuvemId. Escaping its quotes keeps it a
  // single value.
  EXPECT_EQ(DeletePlayerRequest::Body("AD7F1", R"(x", "nuvemId": "y)"),
            R"({"titleId": "AD7F1", "nuvemId": "x\", \"nuvemId\": \"y"})");
}

// Two runs of the game on one save folder.
class AccountOnDiskTest : public OnlineTest {
 protected:
  // Folder is static because it runs before the base class is built. It empties the folder, and
  // only then does the base constructor boot the engine on it; later Boot calls use TestFolder
  // directly and so keep the files.
  AccountOnDiskTest() : OnlineTest(Folder()) {}
  static std::filesystem::path Folder() {
    const std::filesystem::path folder = TestFolder("account");
    std::filesystem::remove_all(folder);
    return folder;
  }
};

TEST_F(AccountOnDiskTest, TheNextStartLogsInWithTheStoredPassword) {
  RegisterAna();
  // Writes the prefs to disk, from which the next run reads the account.
  prefs().Save();
  // A new run holds no login; the menu's first frame logs in again, its
  // answer delivered in that same frame.
  Boot(TestFolder("account"));
  // Boot runs a single frame and there is no Settle here, so the login must be complete within it.
  EXPECT_TRUE(client().loggedIn());
  EXPECT_TRUE(manager().btnSairConta->isActiveSelf());
  EXPECT_EQ(screen.email->text(), "ana@example.com");
  // Only the owner may read and write the key file; the mask limits the comparison to the
  // permission bits.
  EXPECT_EQ(std::filesystem::status(TestFolder("account") / services::CredentialStore::kKeyFile).permissions() &
                std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(AccountOnDiskTest, AFailedAutomaticLoginKeepsTheStoredAccountForTheNextStart) {
  RegisterAna();
  prefs().Save();
  // Replaces the stored password with one the backend does not accept, so the next start's login
  // fails.
  services::CredentialStore::Of(engine()).Store(Key(SaveKeys::kPassword), "changed-elsewhere");
  Boot(TestFolder("account"));
  Settle();
  EXPECT_FALSE(client().loggedIn());
  // A failed login must not drop the stored address, or the player would have to type it again at
  // the next start.
  EXPECT_EQ(prefs().GetString(SaveKeys::kEmail), "ana@example.com");
  EXPECT_TRUE(manager().btnSalvarProgresso->isActiveSelf());
  EXPECT_FALSE(screen.loader->tela->isActiveSelf());
}

TEST_F(AccountOnDiskTest, ARaceScenesManagerShowsItsRankingButtonOnlyWhenLoggedIn) {
  // Builds the screen with isMenuInicial false, as in a race scene, and with nobody logged in.
  Boot(TestFolder("account"), false);
  EXPECT_FALSE(manager().btnRankingMapa->isActiveSelf());
  RegisterAna();
  // Builds the scene again with the login already in place, so the new manager decides on the
  // button at its start.
  engine().SwitchSceneNow(0);
  engine().RunFrames(1);
  EXPECT_TRUE(manager().btnRankingMapa->isActiveSelf());
}
