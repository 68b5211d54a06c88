#pragma once
// The kit's catalogue of custom wheels: the wheel models the custom-wheel
// shop steps through, in slider order. A shared asset registered with the
// run's resources under kPath; what it holds comes from the "custom" list of
// data/wheels.json (content/WheelCatalogue reads the file and describes its
// lists). LoadSection() gives any list as wheel models, for the catalogues
// built on the others.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "kit/WheelModel.h"

class DRV_ChangableWheels final : public engine::Object {
 public:
  static constexpr std::string_view kPath = "DRV Assets/DRV_ChangableWheels";
  static constexpr std::string_view kCustomSection = "custom";

  struct Entry {
    WheelModel wheel;
    std::string label;   // the wheel's name as a player would say it
    std::string code;    // the shop's ownership code (empty for factory wheels)
    int price = 0;       // coins
    int identifier = 0;  // its position in the list, which the shops store
  };

  std::vector<Entry> wheels;

  explicit DRV_ChangableWheels(std::vector<Entry> entries = {}) : wheels(std::move(entries)) {}
  [[nodiscard]] const std::string& name() const override { return name_; }

  // This run's catalogue. The first call looks in the run's resources under
  // kPath (an asset of another type there counts as none, with an error) and,
  // when nothing is registered, builds the asset from the data file and
  // registers it. nullptr when there is no catalogue: then no custom wheel
  // can be fitted. The answer is kept for the rest of the run.
  [[nodiscard]] static DRV_ChangableWheels* Instance();

  // The wheel model at `index`, or nullptr outside the list.
  [[nodiscard]] const WheelModel* ModelAt(int index) const { return ModelIn(wheels, index); }
  [[nodiscard]] static const WheelModel* ModelIn(const std::vector<Entry>& list, int index);

  // One list of data/wheels.json from the game's data directory.
  [[nodiscard]] static std::vector<Entry> LoadSection(std::string_view section);
  [[nodiscard]] static std::vector<Entry> LoadSection(const std::filesystem::path& file, std::string_view section);
  // `source` names the text in error messages. A damaged text or list is
  // logged as an error and gives an empty list.
  [[nodiscard]] static std::vector<Entry> ParseSection(std::string_view text, std::string_view section,
                                                       std::string_view source);

 private:
  std::string name_ = "DRV_ChangableWheels";
};
