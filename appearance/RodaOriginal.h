#pragma once
// Every car's factory wheel, by the dealership's car index: what "back" puts
// on a car that owns no other wheel. The "factory" list of data/wheels.json.

#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "kit/DRV_ChangableWheels.h"

class RodaOriginal final : public engine::Object {
 public:
  static constexpr std::string_view kPath = "DRV Assets/RodaOriginais";
  static constexpr std::string_view kSection = "factory";

  std::vector<DRV_ChangableWheels::Entry> rodaOriginal;

  explicit RodaOriginal(std::vector<DRV_ChangableWheels::Entry> entries = {}) : rodaOriginal(std::move(entries)) {}
  [[nodiscard]] const std::string& name() const override { return name_; }

  // This run's catalogue, or nullptr when there is none.
  [[nodiscard]] static RodaOriginal* Instance();
  [[nodiscard]] const WheelModel* ModelAt(int carIndex) const {
    return DRV_ChangableWheels::ModelIn(rodaOriginal, carIndex);
  }

 private:
  std::string name_ = "RodaOriginal";
};
