#include "content/WheelCatalogue.h"

#include <utility>

#include "engine/DataFile.h"
#include "services/DataDir.h"

namespace {

using engine::DataReader;
using Listings = std::vector<WheelListing>;

std::string TextOr(const DataReader& item, std::string_view key, const std::string& fallback) {
  return item.has(key) ? item.member(key).text() : fallback;
}

// Models are scaled up to 100 times (their units differ); far past that is no
// wheel, and past a float's range the cast itself would be undefined.
constexpr double kMaxScale = 1000;
// Coins, as the car catalogue bounds its prices.
constexpr int kMaxPrice = 100'000'000;

float ScaleFactor(const DataReader& r) { return static_cast<float>(r.number(-kMaxScale, kMaxScale)); }

engine::Vector3 ReadScale(const DataReader& r) {
  if (r.raw().is_number()) {
    const float s = ScaleFactor(r);
    return {s, s, s};
  }
  if (!r.raw().is_array() || r.raw().size() != 3) r.fail("expected a number or three numbers");
  return {ScaleFactor(r.at(0)), ScaleFactor(r.at(1)), ScaleFactor(r.at(2))};
}

WheelListing ReadEntry(const DataReader& item, std::size_t position) {
  item.expectObject();
  WheelListing entry;
  entry.identifier = static_cast<int>(position);
  // The shops fit a wheel by its slider position and a reloaded car by its
  // stored identifier: the two must be one number, or a reload fits another wheel.
  if (item.has("identifier") && item.member("identifier").integer(0) != entry.identifier) {
    item.member("identifier").fail("must be the wheel's position in its list, " + std::to_string(position));
  }
  entry.name = item.member("name").nonEmptyText();
  entry.mesh = TextOr(item, "mesh", {});
  entry.material = TextOr(item, "material", entry.name);
  if (item.has("scale")) {
    entry.scale = ReadScale(item.member("scale"));
    if (entry.scale.x == 0 || entry.scale.y == 0 || entry.scale.z == 0) item.member("scale").fail("must not be zero");
  }
  entry.label = TextOr(item, "label", entry.name);
  entry.code = TextOr(item, "code", {});
  entry.price = item.integer("price", 0, 0, kMaxPrice);
  return entry;
}

// A reader of the list named `section`.
auto SectionReader(std::string_view section) {
  return [section](const DataReader& root) {
    const DataReader list = root.member(section);
    if (!list.raw().is_array()) list.fail("expected a list of wheels");
    Listings entries;
    entries.reserve(list.raw().size());
    for (std::size_t i = 0; i < list.raw().size(); ++i) entries.push_back(ReadEntry(list.at(i), i));
    return entries;
  };
}

}  // namespace

engine::DataResult<Listings> WheelCatalogue::LoadSection(std::string_view section) {
  return LoadSection(services::DataDir() / kFileName, section);
}

engine::DataResult<Listings> WheelCatalogue::LoadSection(const std::filesystem::path& file, std::string_view section) {
  return engine::ReadDataFile<Listings>(file, SectionReader(section));
}

engine::DataResult<Listings> WheelCatalogue::ParseSection(std::string_view text, std::string_view section,
                                                          std::string_view source) {
  return engine::ParseData<Listings>(text, source, SectionReader(section));
}
