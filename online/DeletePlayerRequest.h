#pragma once
// The delete-account button's request to the backend's deletion function.
// The body names the title and the player; the login's session goes with it,
// and the backend deletes only that session's own account.

#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

class LoadingScreenBarSystem;

class DeletePlayerRequest : public engine::Component {
 public:
  // The function's full address with its access code; from the settings.
  std::string azureFunctionUrl;
  engine::Ref<::LoadingScreenBarSystem> LoadingScreenBarSystem;  // NOLINT(readability-identifier-naming)

  void Wake() override;

  void ExcluirContaButton();
  void DeleteAccount(const std::string& nuvemId);
  void SendDeleteRequest(const std::string& nuvemId);

  // {"titleId": "…", "nuvemId": "…"}: one line, one blank after each colon
  // and after the comma; the values escaped as JSON texts.
  [[nodiscard]] static std::string Body(const std::string& titleId, const std::string& nuvemId);
};
