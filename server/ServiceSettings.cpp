#include "server/ServiceSettings.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace backend {

bool ServiceSettings::ReadFile(const std::filesystem::path& file, ServiceSettings& settings, std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = "cannot read the settings " + file.string();
    return false;
  }
  const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
  if (!json.is_object()) {
    error = "the settings " + file.string() + " are not a JSON object";
    return false;
  }
  const auto text = [&](const char* name, std::string& into) {
    if (!json.contains(name)) return true;
    if (!json[name].is_string()) {
      error = std::string("settings: ") + name + " must be a text";
      return false;
    }
    into = json[name].get<std::string>();
    return true;
  };
  if (!text("titleId", settings.titleId) || !text("deletionCode", settings.deletionCode) ||
      !text("publicUrl", settings.publicUrl)) {
    return false;
  }
  if (json.contains("tracks")) {
    if (!json["tracks"].is_object()) {
      error = "settings: tracks must be an object of track keys";
      return false;
    }
    for (const auto& [key, seconds] : json["tracks"].items()) {
      if (!seconds.is_number() || seconds.get<double>() <= 0) {
        error = "settings: tracks." + key + " must be a positive number of seconds";
        return false;
      }
      settings.minimumLapSeconds[key] = seconds.get<double>();
    }
  }
  return true;
}

}  // namespace backend
