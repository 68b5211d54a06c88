/*
 * Runs the player's account against the backend: registration, login, logout, account removal, the
 * transfer of cloud records and the ranking lists. Answers come back through callbacks that hold a
 * Ref and check that the manager still exists. A first login downloads the records one after
 * another and reloads the scene; a logout uploads them one after another and wipes the device once
 * the uploads are confirmed. The flags carregarDadosLogin and deslogarLoading mark a running
 * chain, and logoutChain_ tells its answers from those of an earlier one.
 */
#include "online/NuvemManager.h"

#include <algorithm>
#include <cctype>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "online/CloudSaveRules.h"
#include "online/OnlineRules.h"
#include "online/OnlineSettings.h"
#include "online/PendingUploads.h"
#include "online/UserProfile.h"
#include "progress/SaveKeys.h"
#include "racing/LoadingScreenBarSystem.h"
#include "services/CredentialStore.h"
#include "services/Localization.h"

namespace {

std::string Localized(std::string_view phrase) { return services::Localization::Instance().Get(phrase); }

std::string Lower(std::string text) {
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which a
  // plain char can hold for bytes beyond ASCII.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

void ShowOrHide(const engine::Ref<engine::SceneObject>& object, bool active) {
  if (engine::SceneObject* o = object.get()) o->setActive(active);
}

// A field that is not in the scene reads as an empty text, so callers need no check of their own.
std::string Typed(const engine::Ref<engine::InputField>& field) { return field ? field->text() : std::string(); }

}  // namespace

services::BackendClient& NuvemManager::client() const { return services::BackendClient::Of(engine::Engine::current()); }

void NuvemManager::Wake() { Instance = this; }

void NuvemManager::Teardown() {
  // After a scene change another manager may already have taken Instance; the check keeps this one
  // from clearing it.
  if (Instance.get() == this) Instance = nullptr;
}

void NuvemManager::Tick() { client().Deliver(engine::Engine::current().time().frameCount); }

void NuvemManager::Begin() {
  engine::Prefs& prefs = engine::Engine::current().prefs();
  if (!UserProfile) UserProfile = sceneObject().Find<::UserProfile>();
  // The client can already hold a session when a scene begins, for example after a reload. Outside
  // the main menu just the ranking button is shown; in the menu the account panel is brought up to
  // date.
  if (client().loggedIn()) {
    if (!isMenuInicial) {
      ShowOrHide(btnRankingMapa, true);
      return;
    }
    if (nameInput) nameInput->SetTextQuietly(prefs.GetString(SaveKeys::kDisplayName));
    ShowLoggedIn();
    return;
  }
  // A remembered account logs in by itself. The inputs are filled first because LoginButton reads
  // the address and password from them; a password missing from the credential store becomes an
  // empty text.
  if (isMenuInicial && prefs.HasKey(SaveKeys::kEmail)) {
    const std::optional<std::string> password =
        services::CredentialStore::Of(engine::Engine::current()).Read(std::string(SaveKeys::kPassword));
    if (emailInput) emailInput->SetTextQuietly(prefs.GetString(SaveKeys::kEmail));
    if (passwordInput) passwordInput->SetTextQuietly(password.value_or(""));
    LoginButton();
  }
}

// ---- messages

void NuvemManager::ShowMessage(const std::string& text, bool clearLater) {
  if (messageText) messageText->text = text;
  if (clearLater) ClearTextAfterDelay(kMessageSeconds);
}

void NuvemManager::ClearTextAfterDelay(float delay) {
  After(delay, [this] {
    if (messageText) messageText->text.clear();
  });
}

// The returned reference points to errorText_, so it holds this text only until the next call.
const std::string& NuvemManager::MostrarErrorUsuario(const services::BackendError& error) {
  errorText_.clear();
  errorText_ = OnlineRules::ErrorText(error);
  return errorText_;
}

void NuvemManager::OnError(const services::BackendError& error) {
  // What the service answered never holds what was sent; what the player
  // typed is struck out all the same, in case a service ever echoes it.
  const std::string password = Typed(passwordInput);
  const std::string& code = OnlineSettings::Current().deletionCode;
  ShowMessage(OnlineRules::Redacted(MostrarErrorUsuario(error), {password, code}), true);
  engine::Log::Error(OnlineRules::Redacted(error.Report(), {password, code}), this);
}

// ---- registration and login

void NuvemManager::RegisterButton() {
  const std::string name = Typed(nameInput);
  const std::string password = Typed(passwordInput);
  // Holds the phrase that Localized looks up; empty means both checks passed. The name is tested
  // first, so when both are too short the player sees the name's message. The email address is not
  // checked here, and a refusal by the backend arrives through ErrorShown.
  std::string problem;
  if (OnlineRules::Characters(name) < OnlineRules::kMinimumName) {
    problem = "Nome de usuário inválido!";
  } else if (OnlineRules::Characters(password) < OnlineRules::kMinimumPassword) {
    problem = "Senha: mínimo de 6 caracteres!";
  }
  if (!problem.empty()) {
    ShowMessage(Localized(problem), true);
    return;
  }
  engine::Ref<NuvemManager> self(*this);
  client().Register(
      Typed(emailInput), password, name,
      [self](const services::LoginResult& r) {
        if (NuvemManager* m = self.get()) m->OnRegisterSuccess(r);
      },
      ErrorShown());
}

void NuvemManager::OnRegisterSuccess(const services::LoginResult& result) {
  engine::Prefs& prefs = engine::Engine::current().prefs();
  ShowMessage(Localized("Registered and logged in!"), false);
  prefs.SetString(SaveKeys::kEmail, Typed(emailInput));
  // The password goes to the credential store and not to the prefs with the other values, so
  // clearing the prefs does not remove it.
  services::CredentialStore::Of(engine::Engine::current())
      .Store(std::string(SaveKeys::kPassword), Typed(passwordInput));
  prefs.SetString(SaveKeys::kNuvemId, result.playerId);
  prefs.SetString(SaveKeys::kDisplayName, Typed(nameInput));
  nuvemID = result.playerId;
  // The whole save goes up, one record per request, answers not awaited;
  // the achievements go up with the next finished race or the logout.
  // Uploads held for a login are part of it.
  engine::Engine::current().Get<PendingUploads>().due.clear();
  if (::UserProfile* profile = UserProfile.get()) {
    profile->SetUserData();
    profile->SetCarData();
    profile->SetMapData();
    profile->SetCustomizationData();
    profile->SetWheelData();
    profile->SetColorData();
    profile->SetLapTimeData();
  }
  engine::Log::Info("Successful SetData!", this);
  ShowLoggedIn();
  ShowOrHide(panelInicialInfo, true);
  if (engine::Button* back = btnVoltarConfigNuvem.get()) {
    back->sceneObject().setActive(true);
    // Raising the click runs the button's own handlers, so the panel is left the same way as when
    // the player presses it.
    back->onClick.Raise();
  }
}

void NuvemManager::LoginButton() {
  engine::Ref<NuvemManager> self(*this);
  client().LogIn(
      Typed(emailInput), Typed(passwordInput),
      [self](const services::LoginResult& r) {
        if (NuvemManager* m = self.get()) m->OnLoginSuccess(r);
      },
      ErrorShown());
}

void NuvemManager::OnLoginSuccess(const services::LoginResult& result) {
  engine::Prefs& prefs = engine::Engine::current().prefs();
  services::CredentialStore& credentials = services::CredentialStore::Of(engine::Engine::current());
  nuvemID = result.playerId;
  const std::string email = Typed(emailInput);
  // Another account than the one this device holds is a first login: it
  // takes that account's cloud save, and never sends this device's save
  // into it.
  const bool firstLogin = !prefs.HasKey(SaveKeys::kEmail) || Lower(prefs.GetString(SaveKeys::kEmail)) != Lower(email);
  // Both addresses were compared in lower case, so one that differs just in capitals is still the
  // same account. Storing kEmail here makes the next login with it a returning one, which is why a
  // failed download has to delete the key again.
  if (firstLogin) {
    prefs.SetString(SaveKeys::kEmail, email);
    credentials.Store(std::string(SaveKeys::kPassword), Typed(passwordInput));
    prefs.SetString(SaveKeys::kNuvemId, result.playerId);
    carregarDadosLogin = true;
  } else if (credentials.Read(std::string(SaveKeys::kPassword)) != Typed(passwordInput)) {
    // The password that just worked is the one the next start uses.
    credentials.Store(std::string(SaveKeys::kPassword), Typed(passwordInput));
  }
  if (result.displayName && nameInput) nameInput->SetTextQuietly(*result.displayName);
  // Read from the field after the line above, so a name sent by the backend is stored; without
  // one, whatever the field holds is kept.
  prefs.SetString(SaveKeys::kDisplayName, Typed(nameInput));
  ShowLoggedIn();
  engine::Log::Info("Successful login/account create!", this);
  if (firstLogin) {
    // What waited for a login belongs to the save this download replaces.
    engine::Engine::current().Get<PendingUploads>().due.clear();
    StartLoginDownload();
  } else {
    // Same account as before: the save on this device stays, nothing is downloaded, and uploads
    // that waited for a login go out now.
    SendUploadsAfterLogin();
  }
}

// Does not bring panelConta back, although ShowLoggedIn hides it.
void NuvemManager::ShowLoggedOut() {
  if (nameInput) nameInput->readOnly = false;
  ShowOrHide(btnSalvarProgresso, true);
  ShowOrHide(btnSairConta, false);
  ShowOrHide(btnExcluirConta, false);
}

void NuvemManager::ShowLoggedIn() {
  if (nameInput) nameInput->readOnly = true;
  ShowOrHide(btnSalvarProgresso, false);
  ShowOrHide(btnSairConta, true);
  ShowOrHide(btnExcluirConta, true);
  ShowOrHide(panelConta, false);
}

void NuvemManager::ResetPasswordButton() {
  engine::Ref<NuvemManager> self(*this);
  client().SendRecovery(
      Typed(emailInput), OnlineSettings::Current().titleId,
      [self] {
        if (NuvemManager* m = self.get()) m->OnPasswordReset();
      },
      ErrorShown());
}

void NuvemManager::OnPasswordReset() { ShowMessage(Localized("Email de redefinição de senha enviado!"), true); }

// ---- the chains and their ends

void NuvemManager::StartLoginDownload() {
  carregarDadosLogin = true;
  // Tells a first login from other downloads: while it is set, a failure also undoes the login
  // through ForgetFailedFirstLogin.
  firstDownload_ = true;
  // ProfileData stands first in kRecordNames, so following NextDownload from here reaches all nine
  // records.
  GetUserData(std::string(CloudSaveRules::kProfileData));
}

void NuvemManager::StartLogoutUpload() {
  // A new number for each attempt: answers to uploads of an earlier logout carry the old number
  // and are ignored. The counters below start from zero for the same reason.
  ++logoutChain_;
  logoutMoneyPending_ = 0;
  logoutConquistaStored_ = false;
  if (::UserProfile* profile = UserProfile.get()) {
    profile->SetUserData();
  } else {
    FailLogout("no cloud save in this scene");
  }
}

void NuvemManager::DeslogarButton() {
  // Must be set before the first upload, because SetUserData reads it to mark the request as part
  // of the logout.
  deslogarLoading = true;
  StartLogoutUpload();
}

// ---- cloud records

void NuvemManager::SetUserData(const std::string& key, const std::string& value) {
  if (deslogarLoading && LoadingScreenBarSystem) LoadingScreenBarSystem->ShowLoadingScreen();
  if (!client().loggedIn()) {
    // A logout whose login has lapsed cannot upload; it must not leave the
    // loading screen up with nothing to end it.
    if (deslogarLoading) FailLogout("nobody is logged in");
    // Outside a logout, an upload without a login is dropped silently; UploadAfterLogin is the way
    // to keep one for later.
    return;
  }
  // The flag and the chain number are copied at sending time, since both members may have changed
  // when the answer arrives.
  const bool chained = deslogarLoading;
  const int chain = logoutChain_;
  const bool wallet = key == CloudSaveRules::kMoneyData;
  // Counted before the request goes out, so that the logout cannot finish while this wallet upload
  // is unanswered.
  if (chained && wallet) ++logoutMoneyPending_;
  engine::Ref<NuvemManager> self(*this);
  client().StoreRecords(
      {{key, value}},
      [self, key, chained, chain, wallet] {
        NuvemManager* m = self.get();
        if (m == nullptr) return;
        // If chain 3 fails, FailLogout raises the counter to 4; a late answer that still carries 3
        // then neither continues nor ends a newer logout.
        const bool sameChain = chained && chain == m->logoutChain_ && m->deslogarLoading;
        // The wallet goes up beside the other records, so its answer just lowers the count.
        // Continuing the chain from it as well would send the following records twice.
        if (wallet) {
          if (sameChain) {
            --m->logoutMoneyPending_;
            m->FinishLogoutWhenConfirmed();
          }
          return;
        }
        if (sameChain) m->ContinueLogout(key);
      },
      [self, chained, chain](const services::BackendError& error) {
        NuvemManager* m = self.get();
        if (m == nullptr) return;
        engine::Log::Error("Error SetUserData: " + error.message, m);
        // Outside a logout an upload error is only logged; the next upload
        // of the record carries the newer state.
        if (chained && chain == m->logoutChain_ && m->deslogarLoading) m->FailLogout(error.message);
      });
}

// No request goes out for a record that cannot be built, so no answer would ever move the logout
// on; it is stopped here instead. Outside a logout this does nothing.
void NuvemManager::UploadNotBuilt(const std::string& key) {
  if (deslogarLoading) FailLogout(key + " cannot be built in this scene");
}

// One step of the logout: takes the record just confirmed and has the profile upload its
// successor, whose confirmation leads back here from SetUserData. After LapTimeData that is
// ConquistaData, and after ConquistaData the chain waits for any open wallet uploads.
void NuvemManager::ContinueLogout(const std::string& stored) {
  ::UserProfile* profile = UserProfile.get();
  if (profile == nullptr) {
    FailLogout("no cloud save in this scene");
    return;
  }
  if (stored == CloudSaveRules::kConquistaData) {
    logoutConquistaStored_ = true;
    FinishLogoutWhenConfirmed();
    return;
  }
  const std::optional<std::string_view> next = CloudSaveRules::NextLogoutUpload(stored);
  // Empty for a name that is no record; such an upload does not move the logout on.
  if (!next) return;
  if (*next == CloudSaveRules::kCarData) profile->SetCarData();
  if (*next == CloudSaveRules::kMapData) profile->SetMapData();
  if (*next == CloudSaveRules::kCustomizationData) profile->SetCustomizationData();
  if (*next == CloudSaveRules::kWheelData) profile->SetWheelData();
  if (*next == CloudSaveRules::kColorData) profile->SetColorData();
  if (*next == CloudSaveRules::kLapTimeData) profile->SetLapTimeData();
  if (*next == CloudSaveRules::kConquistaData) profile->SetConquistaData();
}

// Called from both the achievements' and the wallet's answers, because they can arrive in either
// order. With two wallet uploads open when the achievements are confirmed, the first answer leaves
// one and returns here, and the second lets the logout finish. Going on earlier would delete the
// local save before the cloud has confirmed it.
void NuvemManager::FinishLogoutWhenConfirmed() {
  if (!deslogarLoading || !logoutConquistaStored_ || logoutMoneyPending_ > 0) return;
  engine::Log::Info("Successful SetData including Conquistas!", this);
  recarregarSceneDeslogar();
}

void NuvemManager::FailLogout(const std::string& reason) {
  engine::Log::Error("[NuvemManager] logout stopped, the save stays on this device: " + reason, this);
  if (LoadingScreenBarSystem) LoadingScreenBarSystem->HideLoadingScreen();
  // With the flag cleared, later calls of SetUserData are ordinary uploads again and do not touch
  // the loading screen.
  deslogarLoading = false;
  ++logoutChain_;  // answers still on their way belong to no chain now
  // A login that lapsed is shown as what it is, so the player can log in again.
  if (!client().loggedIn()) ShowLoggedOut();
  ShowMessage(Localized("Não foi possível salvar na nuvem. Seu progresso continua neste aparelho."), true);
}

void NuvemManager::GetUserData(const std::string& key) {
  if (carregarDadosLogin && LoadingScreenBarSystem) LoadingScreenBarSystem->ShowLoadingScreen();
  engine::Ref<NuvemManager> self(*this);
  // One exit for both kinds of failure, a backend error and a record that cannot be restored, so
  // either way the loading screen goes down and the chain stops.
  const auto failed = [self](const std::string& message) {
    NuvemManager* m = self.get();
    if (m == nullptr) return;
    engine::Log::Error("Error GetUserData: " + message, m);
    if (m->LoadingScreenBarSystem) m->LoadingScreenBarSystem->HideLoadingScreen();
    m->carregarDadosLogin = false;
    if (m->firstDownload_) m->ForgetFailedFirstLogin();
  };
  client().ReadRecords(
      nuvemID, {key},
      [self, key, failed](const std::map<std::string, std::string>& records) {
        NuvemManager* m = self.get();
        if (m == nullptr) return;
        // Covers the listeners, the restore and the request for the next record; an exception from
        // these ends the download through failed instead of leaving the callback.
        try {
          const auto found = records.find(key);
          const std::optional<std::string> value =
              found != records.end() ? std::optional<std::string>(found->second) : std::nullopt;
          // ApplyDownloaded gets just the key, so the listeners must have received the value
          // before it is called. A record missing from the cloud is raised as an empty optional.
          OnUserDataRetrieved.Raise(key, value);
          if (!value) {
            // Nothing stored under this key: nothing to write, and the
            // chain goes on.
            engine::Log::Info("[NuvemManager] the cloud holds no " + key + "; nothing of it is restored", m);
          } else if (::UserProfile* profile = m->UserProfile.get()) {
            profile->ApplyDownloaded(key);
          }
          if (const std::optional<std::string_view> next = CloudSaveRules::NextDownload(key)) {
            // The next record is requested only after this one was handled, so the records are
            // applied in the order of kRecordNames.
            m->GetUserData(std::string(*next));
          } else {
            m->firstDownload_ = false;
            m->recarregarSceneLogin();
          }
        } catch (const std::exception& e) {
          failed(std::string("the record ") + key + " could not be restored: " + e.what());
        }
      },
      [failed](const services::BackendError& error) { failed(error.message); });
}

void NuvemManager::ForgetFailedFirstLogin() {
  firstDownload_ = false;
  engine::Prefs& prefs = engine::Engine::current().prefs();
  // Without the stored address the next login counts as a first one and starts the download again.
  // If it stayed, that login would be taken for a returning one and would send uploads from a
  // half-restored device.
  prefs.DeleteKey(SaveKeys::kEmail);
  prefs.DeleteKey(SaveKeys::kNuvemId);
  services::CredentialStore::Of(engine::Engine::current()).Erase();
  client().LogOut();
  nuvemID.clear();
  ShowLoggedOut();
  ShowMessage(Localized("Não foi possível baixar seu progresso. Entre de novo para tentar outra vez."), true);
}

// Runs the upload at once when logged in, otherwise keeps it in the engine's PendingUploads, which
// does not depend on a manager being present. A kept function may run long after its caller is
// gone, so it should look up what it needs when it runs.
void NuvemManager::UploadAfterLogin(std::function<void()> upload) {
  if (!upload) return;
  if (services::BackendClient::Current().loggedIn()) {
    upload();
    return;
  }
  engine::Engine::current().Get<PendingUploads>().due.push_back(std::move(upload));
}

void NuvemManager::SendUploadsAfterLogin() {
  std::vector<std::function<void()>> due;
  // The swap empties the shared list before anything runs, so an upload that queues another one
  // adds to that list and not to the vector being walked. They run in the order they were queued,
  // which the migration relies on to send the tuning before the profile.
  due.swap(engine::Engine::current().Get<PendingUploads>().due);
  for (const std::function<void()>& upload : due) upload();
}

void NuvemManager::ReloadScene() {
  const int scene = engine::Scenes::current().buildIndex;
  // Without a loading screen in the scene, the same scene is loaded directly.
  if (::LoadingScreenBarSystem* loader = LoadingScreenBarSystem.get()) {
    loader->loadingScreen(scene);
  } else {
    engine::Scenes::Load(scene);
  }
}

void NuvemManager::ForgetAccountOnDevice() {
  // Removes every stored key, settings and progress included, not just those of the account. The
  // password lives in the credential store and needs its own Erase.
  engine::Engine::current().prefs().DeleteAll();
  services::CredentialStore::Of(engine::Engine::current()).Erase();
}

void NuvemManager::recarregarSceneLogin() {
  if (LoadingScreenBarSystem) LoadingScreenBarSystem->HideLoadingScreen();
  carregarDadosLogin = false;
  ReloadScene();
}

void NuvemManager::recarregarSceneDeslogar() {
  // Logging out comes first because the check below depends on it: the device is wiped only once
  // the client reports no session. Callers must have the uploads confirmed by then, as the wipe
  // cannot be undone.
  client().LogOut();
  if (LoadingScreenBarSystem) LoadingScreenBarSystem->HideLoadingScreen();
  deslogarLoading = false;
  if (!client().loggedIn()) {
    ForgetAccountOnDevice();
    ReloadScene();
  }
}

// Ends like a logout but uploads nothing, since the account is already deleted;
// DeletePlayerRequest calls it from its success handler.
void NuvemManager::ProcessarExclusaoConta() {
  client().LogOut();
  if (LoadingScreenBarSystem) LoadingScreenBarSystem->HideLoadingScreen();
  if (!client().loggedIn()) {
    ForgetAccountOnDevice();
    ReloadScene();
  }
}

// ---- boards

void NuvemManager::SendLeaderboard(const std::string& key, float timeValue) {
  if (!client().loggedIn()) return;
  engine::Ref<NuvemManager> self(*this);
  client().SubmitStatistic(
      key, OnlineRules::StatisticValue(timeValue),
      [self] {
        if (NuvemManager* m = self.get()) m->OnLeaderboardUpdate();
      },
      ErrorShown());
}

// True means that the notice is now shown in place of the rows and the caller must not send its
// request.
bool NuvemManager::NoticeUnlessLoggedIn() {
  if (client().loggedIn()) return false;
  ShowOrHide(panelLoginAviso, true);
  ShowOrHide(rowsParent, false);
  return true;
}

services::BackendClient::Failed NuvemManager::ErrorShown() {
  // The returned handler can outlive this manager, so it holds a Ref and drops the error when the
  // manager is gone.
  engine::Ref<NuvemManager> self(*this);
  return [self](const services::BackendError& e) {
    if (NuvemManager* m = self.get()) m->OnError(e);
  };
}

void NuvemManager::GetLeaderboard(const std::string& key) {
  if (NoticeUnlessLoggedIn()) return;
  engine::Ref<NuvemManager> self(*this);
  client().BoardFrom(
      key, 0, OnlineRules::kPageSize,
      [self](const std::vector<services::BoardRow>& rows) {
        if (NuvemManager* m = self.get()) {
          m->FillTop(rows);
          // Set after the rows are filled; 1 is the top of a vertical scrollbar.
          if (m->verticalScrollbar) m->verticalScrollbar->setValue(1.0F);
        }
      },
      ErrorShown());
}

void NuvemManager::GetLeaderboardAroundPlayer(const std::string& key) {
  // The same check as the top list: no login, no request.
  if (NoticeUnlessLoggedIn()) return;
  engine::Ref<NuvemManager> self(*this);
  const services::BackendClient::Failed failed = ErrorShown();
  // Two requests in a row: this one asks for the player's own entry to learn its position, and its
  // answer asks for the rows around that position. Both share one error handler.
  client().BoardAroundMe(
      key, 1,
      [self, key, failed](const std::vector<services::BoardRow>& own) {
        NuvemManager* m = self.get();
        if (m == nullptr) return;
        // An empty board has no first entry: the list shows the placeholder.
        if (own.empty()) {
          // Position 0 and no rows lead to a list with just the placeholder row.
          m->OnLeaderboardAroundPlayerGet({}, 0);
          return;
        }
        const int p = own.front().position;
        m->client().BoardFrom(
            key, OnlineRules::AroundStart(p), OnlineRules::AroundCount(p),
            [self, p](const std::vector<services::BoardRow>& rows) {
              if (NuvemManager* again = self.get()) again->OnLeaderboardAroundPlayerGet(rows, p);
            },
            failed);
      },
      failed);
}

std::vector<engine::SceneObject*> NuvemManager::Rows() const {
  std::vector<engine::SceneObject*> rows;
  if (!rowsParent) return rows;
  for (engine::Transform* child : rowsParent->transform().children()) {
    // Destroyed rows can still be children of the parent for a while; leaving them out keeps them
    // from being counted or destroyed twice.
    if (!child->sceneObject().markedForDestroy()) rows.push_back(&child->sceneObject());
  }
  return rows;
}

void NuvemManager::ClearRows() {
  // Rows returns a separate vector, so destroying a row does not disturb the loop even if the
  // parent's child list changes.
  for (engine::SceneObject* row : Rows()) engine::Destroy(*row);
}

// Fills up to three labels in child order, so the template's children must stand as place, name,
// time; children without a text are passed over. Returns null when the template or the parent is
// missing.
engine::SceneObject* NuvemManager::AddRow(const std::string& place, const std::string& name, const std::string& time,
                                          bool highlight) {
  if (!rowPrefab || !rowsParent) return nullptr;
  engine::SceneObject& row = rowPrefab(rowsParent->transform());
  // The row's labels in the template's order: place, name, time.
  std::vector<engine::Text*> texts;
  for (engine::Transform* child : row.transform().children()) {
    if (engine::Text* t = child->sceneObject().Find<engine::Text>()) texts.push_back(t);
  }
  const std::string values[] = {place, name, time};
  for (std::size_t i = 0; i < texts.size() && i < 3; ++i) {
    // A name is shown as the plain text it is.
    texts[i]->text = values[i];
    if (highlight) texts[i]->color = kHighlight;
  }
  return &row;
}

void NuvemManager::FillTop(const std::vector<services::BoardRow>& rows) {
  ShowOrHide(panelLoginAviso, false);
  ShowOrHide(rowsParent, true);
  ClearRows();
  for (const services::BoardRow& r : rows) {
    // Positions count from 0, so the first entry is shown as 1. The board holds times negated,
    // which puts the shortest time highest; the minus sign turns the value back into a time.
    AddRow(std::to_string(r.position + 1), r.displayName, OnlineRules::TimeText(-r.value), false);
  }
}

void NuvemManager::OnLeaderboardAroundPlayerGet(const std::vector<services::BoardRow>& rows, int p) {
  ShowOrHide(panelLoginAviso, false);
  ShowOrHide(rowsParent, true);
  engine::Prefs& prefs = engine::Engine::current().prefs();
  // Rows are matched by the stored player id and not by name, since two players may share a name.
  const std::string own = prefs.GetString(SaveKeys::kNuvemId);
  ClearRows();
  const bool present = std::any_of(rows.begin(), rows.end(), [&](const auto& r) { return r.playerId == own; });
  // Added before the others, so a player without an entry in these rows appears highlighted at the
  // top of the list.
  if (!present) AddRow(kPlaceholderPlace, prefs.GetString(SaveKeys::kDisplayName), kPlaceholderTime, true);
  // Index of the player's own row within rows, used for the scroll position; it stays 0 when the
  // player is not among them.
  int k = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const bool mine = rows[i].playerId == own;
    AddRow(std::to_string(rows[i].position + 1), rows[i].displayName, OnlineRules::TimeText(-rows[i].value), mine);
    if (mine) k = static_cast<int>(i);
  }
  if (verticalScrollbar) {
    verticalScrollbar->setValue(OnlineRules::AroundScroll(p, k, static_cast<int>(rows.size())));
  }
}
