#include "kit/DRV_ChangableWheels.h"

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "services/DataDir.h"

using nlohmann::json;

namespace {

// What Instance() found, for the rest of the run.
struct Cache {
  bool looked = false;
  std::shared_ptr<DRV_ChangableWheels> wheels;
};

void Report(std::string_view source, const std::string& what) {
  engine::Log::Error("[DRV_ChangableWheels] " + std::string(source) + ": " + what + "; the list is empty");
}

engine::Vector3 ReadScale(const json& value) {
  if (value.is_number()) {
    const float s = value.get<float>();
    return {s, s, s};
  }
  if (value.is_array() && value.size() == 3)
    return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
  throw std::invalid_argument("a scale is a number or three numbers");
}

DRV_ChangableWheels::Entry ReadEntry(const json& item) {
  DRV_ChangableWheels::Entry entry;
  entry.wheel.name = item.at("name").get<std::string>();
  entry.wheel.mesh = item.value("mesh", std::string{});
  entry.wheel.material = item.value("material", entry.wheel.name);
  if (item.contains("scale")) entry.wheel.scale = ReadScale(item.at("scale"));
  entry.label = item.value("label", entry.wheel.name);
  entry.code = item.value("code", std::string{});
  entry.price = item.value("price", 0);
  if (entry.wheel.name.empty()) throw std::invalid_argument("a wheel without a name");
  if (entry.price < 0) throw std::invalid_argument("wheel " + entry.wheel.name + " has a negative price");
  if (entry.wheel.scale.x == 0 || entry.wheel.scale.y == 0 || entry.wheel.scale.z == 0) {
    throw std::invalid_argument("wheel " + entry.wheel.name + " has a zero scale");
  }
  return entry;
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
  return LoadSection(services::DataDir() / kFileName, section);
}

std::vector<DRV_ChangableWheels::Entry> DRV_ChangableWheels::LoadSection(const std::filesystem::path& file,
                                                                         std::string_view section) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Report(file.string(), "cannot be read");
    return {};
  }
  std::ostringstream text;
  text << in.rdbuf();
  return ParseSection(text.str(), section, file.string());
}

std::vector<DRV_ChangableWheels::Entry> DRV_ChangableWheels::ParseSection(std::string_view text,
                                                                          std::string_view section,
                                                                          std::string_view source) {
  try {
    const json doc = json::parse(text);
    const auto list = doc.find(std::string(section));
    if (list == doc.end() || !list->is_array()) {
      Report(source, "has no list \"" + std::string(section) + "\"");
      return {};
    }
    std::vector<Entry> entries;
    entries.reserve(list->size());
    for (const json& item : *list) entries.push_back(ReadEntry(item));
    return entries;
  } catch (const std::exception& e) {
    Report(source, std::string("list \"") + std::string(section) + "\": " + e.what());
    return {};
  }
}
