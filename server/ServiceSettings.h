#pragma once
// How one backend runs: its deployment values (title identifier, the access
// code of the deletion function, the address its recovery links point at),
// the outbox its e-mails go to, the boards it takes and its limits.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace backend {

struct ServiceSettings {
  std::string titleId;
  // The deletion function's access code; while empty, deletion is refused.
  std::string deletionCode;
  // Where the recovery e-mails' links point: the server as players reach it.
  std::string publicUrl = "http://127.0.0.1:8620";
  // Recovery e-mails are written here as .eml files; empty: not written.
  std::filesystem::path outbox;
  // The boards that exist: per track key and layout letter, the shortest
  // line a car can drive round the layout without leaving it, in metres.
  std::map<std::string, std::map<char, double>> shortestLineMetres;
  // Per class letter, the top speed of the class's fastest car with every
  // part fitted, km/h; the overall boards take the fastest class's.
  std::map<char, double> classTopSpeedKmh;
  // A lap slower than this is refused on every board.
  double maximumLapSeconds = 3600;

  // The fastest lap a car of `carClass` (0 for the overall board) could
  // drive on the layout: its shortest line at the class's top speed; a faster
  // one is refused. nullopt when there is no such board.
  [[nodiscard]] std::optional<double> MinimumLapSeconds(const std::string& track, char layout, char carClass) const;

  std::int64_t sessionSeconds = 30LL * 24 * 3600;
  std::int64_t recoverySeconds = 3600;
  int failedLoginsPerAccountHour = 100;
  int failedLoginsPerAddressHour = 300;
  std::size_t maximumBodyBytes = 256U * 1024U;
  // The game's cloud save records, the only per-player records kept, each
  // with the largest text taken: about twice what a full garage needs (every
  // car owned and tuned, every part, every wheel of both shops bought and
  // painted on every car, every lap and achievement), so a grown catalogue
  // still fits. An absent record is answered as absent.
  std::map<std::string, std::size_t> recordBytes = {
      {"ProfileData", 1024U},
      {"CarData", 2U * 1024U},
      {"MapData", 512U},
      {"CustomizationData", 20U * 1024U},
      {"WheelData", 20U * 1024U},
      {"ColorData", 112U * 1024U},
      {"LapTimeData", 8U * 1024U},
      {"MoneyData", 256U},
      {"ConquistaData", 20U * 1024U},
  };

  // Seconds since the epoch; tests move it by hand.
  std::function<std::int64_t()> now;

  // Reads the settings file (JSON: titleId, deletionCode, publicUrl,
  // "classTopSpeedKmh": {letter: km/h} and "shortestLineMetres": {track key:
  // {layout letter: metres}}); false with `error` filled when it cannot be
  // read or is malformed.
  static bool ReadFile(const std::filesystem::path& file, ServiceSettings& settings, std::string& error);
};

}  // namespace backend
