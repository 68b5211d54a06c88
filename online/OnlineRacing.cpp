/*
 * Each call looks up the live component at that moment: without a UserProfile the achievement and
 * track calls do nothing, while a lap falls back to posting straight through the backend client.
 */
#include "online/OnlineRacing.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "online/NuvemManager.h"
#include "online/OnlineRules.h"
#include "online/UserProfile.h"
#include "services/BackendClient.h"
#include "services/CredentialStore.h"

void OnlineRacing::SendLeaderboard(const std::string& statistic, float seconds) {
  if (NuvemManager* manager = NuvemManager::Instance.get()) {
    manager->SendLeaderboard(statistic, seconds);
    return;
  }
  // A scene without an account manager still posts the lap; its answer is
  // handed over by the next scene's manager.
  services::BackendClient& client = services::BackendClient::Current();
  // A lap finished while logged out is dropped here, not queued for the next login.
  if (!client.loggedIn()) return;
  // The error callback captures nothing, so it can run after this scene is gone.
  client.SubmitStatistic(statistic, OnlineRules::StatisticValue(seconds), nullptr,
                         [](const services::BackendError& error) { engine::Log::Error(error.Report()); });
}

void OnlineRacing::EraseStoredPassword() { services::CredentialStore::Of(engine::Engine::current()).Erase(); }

void OnlineRacing::SetConquistaData() {
  if (UserProfile* profile = UserProfile::Instance.get()) profile->SetConquistaData();
}

void OnlineRacing::SetMapData() {
  if (UserProfile* profile = UserProfile::Instance.get()) profile->SetMapData();
}
