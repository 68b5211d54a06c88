#pragma once
// The performance parts the upgrade shop sells, read from data/parts.json.
// The file holds chains of levels, each level one part button:
//
//   {"chains": [{"name": "motor", "brake": false,
//                "levels": [{"nomePeca": "remap1", "potenciaPeca": 8,
//                            "torquePeca": 1, "valorpeca": 800}, ...]}]}
//
// A level installs only after the one before it in its chain. `potenciaPeca`
// is horsepower when positive, otherwise a kind code (0 nitrous, −1 gearbox,
// −2 tyres, any other negative value the kg a weight part removes); brake
// chains ("brake": true) use it as the brake-torque step instead.
//
// A damaged file gives no catalogue, with the fault: a shop that guessed
// would charge for the wrong part under a stored key.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DataResult.h"

struct PartListing {
  std::string nomePeca;  // the part key, also the key of its stored flags
  float potenciaPeca = 0;
  float torquePeca = 0;
  int valorpeca = 0;  // coins
};

struct PartChain {
  std::string name;  // names the chain's buttons in the shop
  bool brake = false;
  std::vector<PartListing> levels;  // in installing order
};

class PartCatalogue {
 public:
  static constexpr std::string_view kFileName = "parts.json";

  std::vector<PartChain> chains;

  // data/parts.json from the game's data directory; empty, with the fault
  // logged as an error, when it is damaged.
  [[nodiscard]] static PartCatalogue LoadDefault();
  [[nodiscard]] static engine::DataResult<PartCatalogue> Load(const std::filesystem::path& file);
  [[nodiscard]] static engine::DataResult<PartCatalogue> Parse(std::string_view text, std::string_view source);
};
