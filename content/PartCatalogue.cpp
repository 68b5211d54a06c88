/*
 * Reads the shop's part chains from JSON, refusing the whole document at the first bad entry.
 * ReadCatalogue walks the chains and calls ReadLevel for each part; Parse and Load run it over
 * text or a file. LoadDefault sits on top of Load and turns a failure into log lines and an empty
 * catalogue.
 */
#include "content/PartCatalogue.h"

#include <set>

#include "engine/DataFile.h"
#include "engine/Log.h"
#include "services/DataDir.h"

namespace {

using engine::DataReader;

// Figures far beyond any part, so a slip of the pen in the file is caught.
constexpr double kLargestFigure = 10'000;
constexpr int kLargestPrice = 10'000'000;

// Both figures may be negative, because potenciaPeca also carries the negative kind codes. A price
// of 0 is accepted.
PartListing ReadLevel(const DataReader& item) {
  item.expectObject();
  PartListing part;
  part.nomePeca = item.member("nomePeca").text();
  if (part.nomePeca.empty()) item.member("nomePeca").fail("must not be empty");
  part.potenciaPeca = static_cast<float>(item.member("potenciaPeca").number(-kLargestFigure, kLargestFigure));
  part.torquePeca = static_cast<float>(item.member("torquePeca").number(-kLargestFigure, kLargestFigure));
  part.valorpeca = item.member("valorpeca").integer(0, kLargestPrice);
  return part;
}

PartCatalogue ReadCatalogue(const DataReader& root) {
  PartCatalogue catalogue;
  const DataReader chains = root.member("chains");
  // No chains at all is a valid file, but a chain that is listed needs at least one level.
  const std::size_t count = chains.arraySize(0, 1000);
  // Declared outside the loop, so a part key must be unique across all chains, not just within its
  // own.
  std::set<std::string> keys;
  for (std::size_t i = 0; i < count; ++i) {
    const DataReader item = chains.at(i);
    item.expectObject();
    PartChain chain;
    chain.name = item.member("name").text();
    if (chain.name.empty()) item.member("name").fail("must not be empty");
    chain.brake = item.has("brake") && item.member("brake").flag();
    const DataReader levels = item.member("levels");
    const std::size_t n = levels.arraySize(1, 100);
    for (std::size_t k = 0; k < n; ++k) {
      PartListing part = ReadLevel(levels.at(k));
      // Two buttons under one key would share their bought flags.
      if (!keys.insert(part.nomePeca).second) levels.at(k).member("nomePeca").fail("used twice: " + part.nomePeca);
      // The move comes last: the duplicate check above still needs the part's key.
      chain.levels.push_back(std::move(part));
    }
    catalogue.chains.push_back(std::move(chain));
  }
  return catalogue;
}

}  // namespace

// A caller can't tell a damaged file from one with no chains by the return value; only the log
// shows the difference.
PartCatalogue PartCatalogue::LoadDefault() {
  engine::DataResult<PartCatalogue> result = Load(services::DataDir() / kFileName);
  for (const engine::DataFault& fault : result.faults) {
    engine::Log::Error("[PartCatalogue] " + fault.text() + "; no parts are loaded");
  }
  return result.ok() ? std::move(*result.value) : PartCatalogue{};
}

engine::DataResult<PartCatalogue> PartCatalogue::Load(const std::filesystem::path& file) {
  return engine::ReadDataFile<PartCatalogue>(file, ReadCatalogue);
}

engine::DataResult<PartCatalogue> PartCatalogue::Parse(std::string_view text, std::string_view source) {
  return engine::ParseData<PartCatalogue>(text, source, ReadCatalogue);
}
