#pragma once
// What the garage asks of the layers above it: the car record of the cloud
// save goes up through the live UserProfile after a car or suspension
// purchase, and the dealership reaches the scene's paint shop (found when it
// starts, and its wheel-colour mirror run at the end of every frame).

#include "garage/GarageServices.h"

class GarageLinks final : public GarageServices {
 public:
  void SetCarData() override;
  [[nodiscard]] engine::Component* FindPaintShop() override;
  void PaintShopFrame(DRV_CarSelectionExample& dealership) override;
};
