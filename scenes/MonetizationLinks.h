#pragma once
// The rewards of the adverts, served by the garage and the track menu: a
// rental of the car the dealership shows, the unlock of the track the track
// menu shows; the profile upload of the cloud save, by the live
// UserProfile.

#include "monetization/MonetizationServices.h"

class MonetizationLinks final : public MonetizationServices {
 public:
  void RentShownCar() override;
  void UnlockShownTrack() override;
  void SetUserData() override;
};
