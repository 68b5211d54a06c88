#include "online/OnlineRacing.h"

#include "engine/Engine.h"
#include "online/NuvemManager.h"
#include "services/CredentialStore.h"

void OnlineRacing::SendLeaderboard(const std::string& statistic, float seconds) {
  if (NuvemManager* manager = NuvemManager::Instance.get()) manager->SendLeaderboard(statistic, seconds);
}

void OnlineRacing::EraseStoredPassword() { services::CredentialStore::Of(engine::Engine::current()).Erase(); }
