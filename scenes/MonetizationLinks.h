#pragma once
// The rewards of the adverts, served by the garage and the track menu: a
// rental of the car the dealership shows, the unlock of the track the track
// menu shows. The cloud upload stays the port's default until the online
// layer serves it.

#include "monetization/MonetizationServices.h"

class MonetizationLinks final : public MonetizationServices {
 public:
  void RentShownCar() override;
  void UnlockShownTrack() override;
};
