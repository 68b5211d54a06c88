#pragma once
// The account screen and the leaderboard calls: registration, login (by hand
// and automatically at the start of the main menu), password recovery,
// logout, the end of an account deletion, the feedback line, and the board
// lists of the ranking panels.
//
// The menu's instance has isMenuInicial set; each race scene has its own.
// The latest one made is Instance. It also hands the backend's answers to
// the game once a frame, so every callback runs on the main thread during
// the frame.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "services/BackendClient.h"

namespace engine {
class Button;
class InputField;
class Scrollbar;
class SceneObject;
class Text;
class Transform;
}  // namespace engine

class LoadingScreenBarSystem;
class UserProfile;

class NuvemManager : public engine::Component {
 public:
  static inline engine::Ref<NuvemManager> Instance;  // NOLINT(readability-identifier-naming)

  // The colour of the player's own row.
  static constexpr engine::Color kHighlight{224.0F / 255.0F, 216.0F / 255.0F, 8.0F / 255.0F, 1.0F};
  static constexpr const char* kPlaceholderPlace = "-";
  static constexpr const char* kPlaceholderTime = "- : --. ---";
  static constexpr float kMessageSeconds = 6.0F;

  engine::Ref<engine::Text> messageText;
  engine::Ref<engine::InputField> emailInput;
  engine::Ref<engine::InputField> passwordInput;
  engine::Ref<engine::InputField> nameInput;
  engine::Ref<engine::SceneObject> btnSalvarProgresso;
  engine::Ref<engine::SceneObject> btnSairConta;
  engine::Ref<engine::SceneObject> btnExcluirConta;
  engine::Ref<engine::SceneObject> panelConta;
  engine::Ref<engine::SceneObject> panelLoginAviso;
  engine::Ref<engine::SceneObject> panelInicialInfo;
  engine::Ref<engine::Button> btnVoltarConfigNuvem;
  bool isMenuInicial = false;
  engine::Ref<engine::SceneObject> btnRankingMapa;
  engine::Ref<engine::Scrollbar> verticalScrollbar;
  // The row template: makes one row under the given parent, its three text
  // labels in the order place, name, time.
  std::function<engine::SceneObject&(engine::Transform&)> rowPrefab;
  engine::Ref<engine::SceneObject> rowsParent;
  // Raised for every downloaded record: its key and its text, none when the
  // cloud holds no such record.
  static inline engine::Event<const std::string&, const std::optional<std::string>&> OnUserDataRetrieved;
  std::string nuvemID;
  engine::Ref<::UserProfile> UserProfile;                        // NOLINT(readability-identifier-naming)
  engine::Ref<::LoadingScreenBarSystem> LoadingScreenBarSystem;  // NOLINT(readability-identifier-naming)
  bool deslogarLoading = false;
  bool carregarDadosLogin = false;

  void Wake() override;
  void Begin() override;
  void Tick() override;
  void Teardown() override;

  // ---- the account screen's buttons
  void RegisterButton();
  void LoginButton();
  void ResetPasswordButton();
  void DeslogarButton();

  // ---- the backend's answers
  void OnRegisterSuccess(const services::LoginResult& result);
  void OnLoginSuccess(const services::LoginResult& result);
  void OnPasswordReset();
  void OnError(const services::BackendError& error);
  void OnLeaderboardUpdate() {}

  void ClearTextAfterDelay(float delay);
  // Ends of the login download and the logout upload chains.
  void recarregarSceneLogin();
  void recarregarSceneDeslogar();
  // End of a successful account deletion.
  void ProcessarExclusaoConta();
  // The player's text of a backend error.
  const std::string& MostrarErrorUsuario(const services::BackendError& error);

  // ---- cloud records
  // Uploads one record; during a logout, each confirmed record sends the
  // next one of the chain, and the last one ends it.
  void SetUserData(const std::string& key, const std::string& value);
  // A record the scene could not build was not sent; a logout stops there.
  void UploadNotBuilt(const std::string& key);
  // Downloads one record and goes on with the next one of the chain.
  void GetUserData(const std::string& key);
  // Sends `upload` after the next login of this run (at once while logged in).
  static void UploadAfterLogin(std::function<void()> upload);

  // ---- boards
  void SendLeaderboard(const std::string& key, float timeValue);
  void GetLeaderboard(const std::string& key);
  void GetLeaderboardAroundPlayer(const std::string& key);

  // The rows under rowsParent that are not on their way out.
  [[nodiscard]] std::vector<engine::SceneObject*> Rows() const;

 private:
  [[nodiscard]] services::BackendClient& client() const;
  // Shows the login notice instead of the list when nobody is logged in.
  bool NoticeUnlessLoggedIn();
  // The error callback of this manager's calls, for as long as it lives.
  [[nodiscard]] services::BackendClient::Failed ErrorShown();
  void ShowLoggedIn();
  void ShowMessage(const std::string& text, bool clearLater);
  void ReloadScene();
  void ForgetAccountOnDevice();
  // The first-login download of the cloud save; it ends in
  // recarregarSceneLogin.
  void StartLoginDownload();
  // The logout upload chain; it ends in recarregarSceneDeslogar.
  void StartLogoutUpload();
  // Sends the next record of the logout chain after `stored`.
  void ContinueLogout(const std::string& stored);
  // Ends the logout once the achievements and every wallet upload of the
  // chain are confirmed: only then is the device save erased.
  void FinishLogoutWhenConfirmed();
  // A logout that cannot go on: the device save stays, the player is told.
  void FailLogout(const std::string& reason);
  // A first download that failed: this device forgets the account, so the
  // next login downloads again instead of uploading a partial save.
  void ForgetFailedFirstLogin();
  void ShowLoggedOut();
  void SendUploadsAfterLogin();
  void ClearRows();
  engine::SceneObject* AddRow(const std::string& place, const std::string& name, const std::string& time,
                              bool highlight);
  void FillTop(const std::vector<services::BoardRow>& rows);
  void OnLeaderboardAroundPlayerGet(const std::vector<services::BoardRow>& rows, int p);

  std::string errorText_;  // the one buffer MostrarErrorUsuario reuses
  // The logout chain: which one is running, its wallet uploads not yet
  // confirmed, and whether the achievements were stored.
  int logoutChain_ = 0;
  int logoutMoneyPending_ = 0;
  bool logoutConquistaStored_ = false;
  // The download chain of a first login on this device is running.
  bool firstDownload_ = false;
};
