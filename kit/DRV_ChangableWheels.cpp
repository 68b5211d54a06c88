/*
 * Turns the wheel listings read by WheelCatalogue into the entries the shops use, and finds a
 * wheel model by its index. The loading methods differ just in where the text comes from: each
 * hands its result to Entries(), which logs the faults and copies the listings. Instance() leaves
 * finding or building the shared asset to WheelShopCache.
 */
#include "kit/DRV_ChangableWheels.h"

#include "content/WheelCatalogue.h"
#include "engine/Log.h"
#include "kit/WheelShopCache.h"

namespace {

// The wheels of a list, or none with the fault logged.
std::vector<DRV_ChangableWheels::Entry> Entries(const engine::DataResult<std::vector<WheelListing>>& read) {
  std::vector<DRV_ChangableWheels::Entry> entries;
  for (const engine::DataFault& fault : read.faults) {
    engine::Log::Error("[DRV_ChangableWheels] " + fault.text() + "; the list is empty");
  }
  // The faults are logged before this check, so a failed read still tells its reasons; the value
  // is only dereferenced past this line.
  if (!read.ok()) return entries;
  entries.reserve(read.value->size());
  for (const WheelListing& w : *read.value) {
    entries.push_back({.wheel = {.name = w.name, .mesh = w.mesh, .scale = w.scale, .material = w.material},
                       .label = w.label,
                       .code = w.code,
                       .price = w.price,
                       .identifier = w.identifier});
  }
  return entries;
}

}  // namespace

DRV_ChangableWheels* DRV_ChangableWheels::Instance() {
  return WheelShopCache<DRV_ChangableWheels>::Instance(kPath, kCustomSection);
}

const WheelModel* DRV_ChangableWheels::ModelIn(const std::vector<Entry>& list, int index) {
  // The sign is tested first because a negative index cast to size_t becomes a huge number. With 3
  // entries, 0 to 2 pass, while -1 and 3 give nullptr.
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
  return &list[static_cast<std::size_t>(index)].wheel;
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
