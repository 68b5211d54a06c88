/*
 * Asks the backend to delete the player's account and hands the local clean-up to NuvemManager.
 * The button takes the player id from the stored keys and DeleteAccount takes it from its caller;
 * both end in SendDeleteRequest, which posts the JSON from Body to the configured function.
 * Success leads to ProcessarExclusaoConta, while failure is logged with the access code struck out
 * and hides the loading screen.
 */
#include "online/DeletePlayerRequest.h"

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "online/NuvemManager.h"
#include "online/OnlineRules.h"
#include "online/OnlineSettings.h"
#include "progress/SaveKeys.h"
#include "racing/LoadingScreenBarSystem.h"
#include "services/BackendClient.h"

void DeletePlayerRequest::Wake() {
  // An address already set on the component wins over the one from the settings.
  if (azureFunctionUrl.empty()) azureFunctionUrl = OnlineSettings::Current().azureFunctionUrl();
}

std::string DeletePlayerRequest::Body(const std::string& titleId, const std::string& nuvemId) {
  // dump() of a text is its JSON form, quotes and escapes included, so a
  // value cannot end the text early or add members.
  return "{\"titleId\": " + nlohmann::json(titleId).dump() + ", \"nuvemId\": " + nlohmann::json(nuvemId).dump() + "}";
}

void DeletePlayerRequest::ExcluirContaButton() {
  if (LoadingScreenBarSystem) LoadingScreenBarSystem->ShowLoadingScreen();
  SendDeleteRequest(engine::Engine::current().prefs().GetString(SaveKeys::kNuvemId));
}

// Unlike the button, this path does not raise the loading screen.
void DeletePlayerRequest::DeleteAccount(const std::string& nuvemId) { SendDeleteRequest(nuvemId); }

void DeletePlayerRequest::SendDeleteRequest(const std::string& nuvemId) {
  // The answer comes later, when this component may be gone, so the handlers hold a Ref and look
  // it up again instead of capturing this.
  engine::Ref<DeletePlayerRequest> self(*this);
  // Copied so that the error handler strikes out the code that was current when the request was
  // made.
  const std::string code = OnlineSettings::Current().deletionCode;
  services::BackendClient::Current().CallFunction(
      azureFunctionUrl, Body(OnlineSettings::Current().titleId, nuvemId),
      [self](const std::string&) {
        engine::Log::Info("Conta deletada com sucesso!", self.get());
        if (NuvemManager* manager = NuvemManager::Instance.get()) manager->ProcessarExclusaoConta();
      },
      [self, code](const services::BackendError& error) {
        // The transport's text, never the address (which holds the code).
        const std::string why =
            error.status == 0 ? error.message : "HTTP " + std::to_string(error.status) + " " + error.message;
        // Status 0 stands for an error without an HTTP status and is logged as the bare message; a
        // 404 is logged as "HTTP 404" followed by the message.
        engine::Log::Error("Erro ao deletar conta: " + OnlineRules::Redacted(why, {code}), self.get());
        if (DeletePlayerRequest* request = self.get(); request != nullptr && request->LoadingScreenBarSystem) {
          request->LoadingScreenBarSystem->HideLoadingScreen();
        }
      });
}
