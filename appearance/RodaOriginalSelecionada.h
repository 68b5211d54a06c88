#pragma once
// The original wheels as fitted to a car, by identifier: what a car that
// bought or selected an original wheel wears, in the garage and after a
// reload. Read from the "original" list of data/wheels.json, so identifier
// and original-wheel shop position are the same number.

#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "kit/DRV_ChangableWheels.h"

class RodaOriginalSelecionada final : public engine::Object {
 public:
  static constexpr std::string_view kPath = "DRV Assets/RodaOriginaisSelecionada";
  static constexpr std::string_view kSection = "original";

  std::vector<DRV_ChangableWheels::Entry> rodaOriginalFixa;

  explicit RodaOriginalSelecionada(std::vector<DRV_ChangableWheels::Entry> entries = {})
      : rodaOriginalFixa(std::move(entries)) {}
  [[nodiscard]] const std::string& name() const override { return name_; }

  // This run's catalogue, or nullptr when there is none.
  [[nodiscard]] static RodaOriginalSelecionada* Instance();
  [[nodiscard]] const WheelModel* ModelAt(int identifier) const {
    return DRV_ChangableWheels::ModelIn(rodaOriginalFixa, identifier);
  }

 private:
  std::string name_ = "RodaOriginalSelecionada";
};
