// One data loader of the game, chosen at build time (AUTODROMO_FUZZ_LOADER):
// any text gives the catalogue or a fault, never a crash, a hang or an
// exception out of the loader.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "content/CarCatalogue.h"
#include "content/CircuitCatalogue.h"
#include "content/WheelCatalogue.h"
#include "engine/Log.h"
#include "racing/TrackCatalogue.h"
#include "services/Localization.h"
#include "sim/TrackGeometry.h"

namespace {

[[maybe_unused]] constexpr std::string_view kSource = "fuzz.json";

[[maybe_unused]] void Translations(std::string_view text) {
  // The table reader takes a folder: one of this process's own, in memory when it can.
  static const std::filesystem::path folder = [] {
    const std::filesystem::path shm = "/dev/shm";
    std::error_code error;
    const std::filesystem::path base =
        std::filesystem::is_directory(shm, error) ? shm : std::filesystem::temp_directory_path();
    std::filesystem::path made = base / ("autodromo-fuzz-translations-" + std::to_string(::getpid()));
    std::filesystem::create_directories(made);
    return made;
  }();
  {
    std::ofstream out(folder / "en.json", std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
  }
  const services::Localization localization(folder);
  (void)localization.Get("menu_play");
  (void)localization.DisplayName(services::Localization::kEnglish);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
#if AUTODROMO_FUZZ_LOADER == 1
  const auto cars = CarCatalogue::Parse(text, kSource);
  if (!cars.ok() && cars.faults.empty()) std::abort();
#elif AUTODROMO_FUZZ_LOADER == 2
  const auto tracks = TrackCatalogue::Parse(text, kSource);
  if (!tracks.ok() && tracks.faults.empty()) std::abort();
#elif AUTODROMO_FUZZ_LOADER == 3
  const auto circuit = CircuitCatalogue::Parse(text, kSource);
  if (circuit.ok()) (void)TrackGeometry::Build(*circuit.value);
#elif AUTODROMO_FUZZ_LOADER == 4
  for (const std::string_view section : {"custom", "original", "factory"})
    (void)WheelCatalogue::ParseSection(text, section, kSource);
#elif AUTODROMO_FUZZ_LOADER == 5
  Translations(text);
#else
#error "AUTODROMO_FUZZ_LOADER names no loader"
#endif
  engine::Log::Clear();
  return 0;
}
