/*
 * Checks the form of a server address and connects the engine's backend client to it over HTTP,
 * leaving the client untouched when the address is empty.
 */
#include "app/BackendSetup.h"

#include <memory>

#include "services/BackendClient.h"
#include "services/HttpTransport.h"

bool BackendSetup::IsServerAddress(const std::string& url) {
  for (const std::string scheme : {"http://", "https://"}) {
    if (url.rfind(scheme, 0) == 0 && url.size() > scheme.size() &&
        url.find_first_of(" \t\r\n", 0) == std::string::npos) {
      return true;
    }
  }
  return false;
}

void BackendSetup::Connect(engine::Engine& engine, const std::string& url) {
  if (url.empty()) return;
  std::string base = url;
  while (!base.empty() && base.back() == '/') base.pop_back();
  services::BackendClient::Of(engine).Connect(std::make_unique<services::HttpTransport>(base));
}
