#include "online/OnlineSettings.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "services/DataDir.h"

namespace {

// Read once per engine; a damaged file leaves the online calls without a
// title, which the backend refuses with a clear error.
struct LoadedOnlineSettings {
  OnlineSettings settings;
  bool loaded = false;
};

}  // namespace

const OnlineSettings& OnlineSettings::Of(engine::Engine& engine) {
  LoadedOnlineSettings& held = engine.Get<LoadedOnlineSettings>();
  if (!held.loaded) {
    held.loaded = true;
    std::ifstream in(services::DataDir() / "backend.json");
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (!json.is_object()) {
      engine::Log::Error("The online settings in backend.json could not be read");
    } else {
      held.settings.titleId = json.value("titleId", std::string());
      held.settings.deletionUrl = json.value("deletionUrl", std::string());
      held.settings.deletionCode = json.value("deletionCode", std::string());
    }
  }
  return held.settings;
}

const OnlineSettings& OnlineSettings::Current() { return Of(engine::Engine::current()); }

std::string OnlineSettings::azureFunctionUrl() const { return deletionUrl + "?code=" + deletionCode; }
