#pragma once
// Points an engine's backend client at the server given with --backend, or
// leaves it on the embedded backend in the save folder when none was given.

#include <string>

namespace engine {
class Engine;
}  // namespace engine

class BackendSetup {
 public:
  // True when `url` is an address the client can reach: http:// or https://
  // and a host.
  [[nodiscard]] static bool IsServerAddress(const std::string& url);
  // Empty `url`: the embedded backend (opened on first use).
  static void Connect(engine::Engine& engine, const std::string& url);
};
