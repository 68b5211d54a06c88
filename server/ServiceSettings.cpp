/*
 * Reads the service's settings from a JSON file and works out from them the shortest lap time a
 * track allows. Members missing from the file leave their setting as it was, and the first wrong
 * one ends the reading with an error that names it. The lap limit comes from two tables, line
 * lengths by track and layout and top speeds by class, and there is no limit when either lacks the
 * number.
 */
#include "server/ServiceSettings.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

namespace backend {

// Settings are filled in as they are read, so after a false return some may already have changed.
bool ServiceSettings::ReadFile(const std::filesystem::path& file, ServiceSettings& settings, std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = "cannot read the settings " + file.string();
    return false;
  }
  // With exceptions off, broken JSON gives a discarded value, which is no object and ends in the
  // error below.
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
  // A member that is an object of single letters, each a positive number.
  const auto letters = [&](const nlohmann::json& object, const std::string& where, std::map<char, double>& into) {
    if (!object.is_object()) {
      error = "settings: " + where + " must be an object";
      return false;
    }
    for (const auto& [key, number] : object.items()) {
      // The size counts bytes, so a letter outside ASCII is refused. The type is checked before
      // the value is read, because get would throw on a text.
      if (key.size() != 1 || !number.is_number() || number.get<double>() <= 0) {
        error = "settings: " + where + "." + key + " must be one letter with a positive number";
        return false;
      }
      into[key[0]] = number.get<double>();
    }
    return true;
  };
  if (json.contains("classTopSpeedKmh") &&
      !letters(json["classTopSpeedKmh"], "classTopSpeedKmh", settings.classTopSpeedKmh)) {
    return false;
  }
  if (json.contains("shortestLineMetres")) {
    if (!json["shortestLineMetres"].is_object()) {
      error = "settings: shortestLineMetres must be an object of track keys";
      return false;
    }
    for (const auto& [track, layouts] : json["shortestLineMetres"].items()) {
      if (!letters(layouts, "shortestLineMetres." + track, settings.shortestLineMetres[track])) return false;
    }
  }
  return true;
}

std::optional<double> ServiceSettings::MinimumLapSeconds(const std::string& track, char layout, char carClass) const {
  const auto lines = shortestLineMetres.find(track);
  if (lines == shortestLineMetres.end()) return std::nullopt;
  const auto metres = lines->second.find(layout);
  if (metres == lines->second.end()) return std::nullopt;
  double kmh = 0;
  if (carClass == 0) {
    // Without a class the fastest one counts, which gives the lowest limit, one that holds for
    // every class in the table.
    for (const auto& [letter, speed] : classTopSpeedKmh) kmh = std::max(kmh, speed);
  } else if (const auto speed = classTopSpeedKmh.find(carClass); speed != classTopSpeedKmh.end()) {
    kmh = speed->second;
  }
  // Still zero for an unknown class or an empty table; this also keeps the division below from
  // dividing by zero.
  if (kmh <= 0) return std::nullopt;
  // Dividing by 3.6 turns km/h into metres per second: 5000 m at 300 km/h is 5000 / 83.33, or 60
  // seconds.
  return metres->second / (kmh / 3.6);
}

}  // namespace backend
