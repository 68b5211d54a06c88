#include "kit/DRV_ChangableWheels.h"

#include <memory>

#include "content/WheelCatalogue.h"
#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace {

// What Instance() found, for the rest of the run.
struct Cache {
  bool looked = false;
  std::shared_ptr<DRV_ChangableWheels> wheels;
};

// The wheels of a list, or none with the fault logged.
std::vector<DRV_ChangableWheels::Entry> Entries(const engine::DataResult<std::vector<WheelListing>>& read) {
  std::vector<DRV_ChangableWheels::Entry> entries;
  for (const engine::DataFault& fault : read.faults) {
    engine::Log::Error("[DRV_ChangableWheels] " + fault.text() + "; the list is empty");
  }
  if (!read.ok()) return entries;
  entries.reserve(read.value->size());
  for (const WheelListing& w : *read.value) {
    entries.push_back({.wheel = {.name = w.name, .mesh = w.mesh, .scale = w.scale, .material = w.material},
                       .label = w.label,
                       .code = w.code,
                       .price = w.price});
  }
  return entries;
}

}  // namespace

DRV_ChangableWheels* DRV_ChangableWheels::Instance() {
  Cache& cache = engine::Engine::current().Get<Cache>();
  if (cache.wheels) return cache.wheels.get();
  if (engine::Assets::Has(kPath)) {
    // Load() logs an asset of another type; only a real catalogue is kept.
    if (engine::Assets::Load<DRV_ChangableWheels>(kPath) != nullptr) {
      cache.wheels = engine::Assets::LoadShared<DRV_ChangableWheels>(kPath);
    }
    return cache.wheels.get();
  }
  if (cache.looked) return nullptr;  // the data file was tried already this run
  cache.looked = true;
  auto entries = LoadSection(kCustomSection);
  if (entries.empty()) return nullptr;
  cache.wheels = std::make_shared<DRV_ChangableWheels>(std::move(entries));
  engine::Assets::Add(std::string(kPath), cache.wheels);
  return cache.wheels.get();
}

const WheelModel* DRV_ChangableWheels::ModelAt(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= wheels.size()) return nullptr;
  return &wheels[static_cast<std::size_t>(index)].wheel;
}

std::vector<DRV_ChangableWheels::Entry> DRV_ChangableWheels::LoadSection(std::string_view section) {
  return Entries(WheelCatalogue::LoadSection(section));
}

std::vector<DRV_ChangableWheels::Entry> DRV_ChangableWheels::LoadSection(const std::filesystem::path& file,
                                                                         std::string_view section) {
  return Entries(WheelCatalogue::LoadSection(file, section));
}

std::vector<DRV_ChangableWheels::Entry> DRV_ChangableWheels::ParseSection(std::string_view text,
                                                                          std::string_view section,
                                                                          std::string_view source) {
  return Entries(WheelCatalogue::ParseSection(text, section, source));
}
