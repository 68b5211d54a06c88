#pragma once
// The wheels the shops sell and the cars wear, read from data/wheels.json.
// The file has three lists, every entry with the same fields:
//   "custom"    the custom wheels, in shop order;
//   "original"  the original wheels of real cars, in shop order;
//   "factory"   each car's factory wheel, by the car catalogue's index.
//
// An entry may state its "identifier"; it must be its position in the list.
// A damaged list is refused whole, with the fault: a shop that guessed would
// sell the wrong wheel under a stored code.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DataResult.h"
#include "engine/Math.h"

struct WheelListing {
  std::string name;      // the wheel model's name
  std::string mesh;      // what the front end draws
  std::string material;  // base name of the model's materials; the name when absent
  engine::Vector3 scale = engine::Vector3::one();
  std::string label;  // the wheel's name as a player would say it; the name when absent
  std::string code;   // the shop's ownership code (empty for factory wheels)
  int price = 0;      // coins
  // The wheel's identifier: its position in its list (an "identifier" in the
  // file must say the same). Stored for a car, it names the wheel to fit on reload.
  int identifier = 0;
};

class WheelCatalogue {
 public:
  static constexpr std::string_view kFileName = "wheels.json";

  // One list of data/wheels.json from the game's data directory.
  [[nodiscard]] static engine::DataResult<std::vector<WheelListing>> LoadSection(std::string_view section);
  [[nodiscard]] static engine::DataResult<std::vector<WheelListing>> LoadSection(const std::filesystem::path& file,
                                                                                 std::string_view section);
  // `source` names the text in faults.
  [[nodiscard]] static engine::DataResult<std::vector<WheelListing>> ParseSection(std::string_view text,
                                                                                  std::string_view section,
                                                                                  std::string_view source);
};
