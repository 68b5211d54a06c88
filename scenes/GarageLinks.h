#pragma once
// What the garage asks of the online layer: the car record of the cloud
// save goes up through the live UserProfile after a car or suspension
// purchase. The garage's other asks keep the port's defaults.

#include "garage/GarageServices.h"

class GarageLinks final : public GarageServices {
 public:
  void SetCarData() override;
};
