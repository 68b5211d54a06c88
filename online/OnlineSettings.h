#pragma once
// The online deployment values, read from the game's data (backend.json):
// the backend title identifier, and the account-deletion function's address
// and access code. They are settings, not code: a deployment changes the
// file. An address that starts with "/" is on the game's own backend.

#include <string>

namespace engine {
class Engine;
}  // namespace engine

struct OnlineSettings {
  std::string titleId;
  std::string deletionUrl;
  std::string deletionCode;

  // This engine's settings, read on first use.
  [[nodiscard]] static const OnlineSettings& Of(engine::Engine& engine);
  [[nodiscard]] static const OnlineSettings& Current();

  // The deletion function with its access code: base + "?code=" + code.
  [[nodiscard]] std::string azureFunctionUrl() const;
};
