#pragma once
// The catalogue of original wheels as the original-wheel shop shows them, in
// slider order: the "original" list of data/wheels.json. A shared asset
// registered with the run's resources under kPath, found as the custom
// catalogue is (WheelShopCache).

#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "kit/DRV_ChangableWheels.h"

class DRV_ChangableWheelsOriginal final : public engine::Object {
 public:
  static constexpr std::string_view kPath = "DRV Assets/DRV_ChangableWheelsOriginal";
  static constexpr std::string_view kSection = "original";

  std::vector<DRV_ChangableWheels::Entry> wheelsOriginalComprar;

  explicit DRV_ChangableWheelsOriginal(std::vector<DRV_ChangableWheels::Entry> entries = {})
      : wheelsOriginalComprar(std::move(entries)) {}
  [[nodiscard]] const std::string& name() const override { return name_; }

  // This run's catalogue, or nullptr when there is none (no original wheel
  // can be shown then).
  [[nodiscard]] static DRV_ChangableWheelsOriginal* Instance();

  [[nodiscard]] const WheelModel* ModelAt(int index) const {
    return DRV_ChangableWheels::ModelIn(wheelsOriginalComprar, index);
  }

 private:
  std::string name_ = "DRV_ChangableWheelsOriginal";
};
