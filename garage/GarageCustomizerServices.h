#pragma once
// The garage's answer to the kit's customisation menu: a reset goes back to
// the template of the car the dealership shows, when the scene has one.

#include "kit/CustomizerServices.h"

class GarageCustomizerServices : public CustomizerServices {
 public:
  [[nodiscard]] std::optional<int> ShownCarIndex() override;
};
