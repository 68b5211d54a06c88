#include "scenes/MonetizationLinks.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "garage/AlugarCarro.h"
#include "online/UserProfile.h"
#include "racing/MapSelection.h"

void MonetizationLinks::RentShownCar() { AlugarCarro::Instance().RentCar(); }

void MonetizationLinks::UnlockShownTrack() {
  // Outside the menu there is no track on show, and nothing is granted.
  if (auto* menu = engine::FindInScene<MapSelection>()) {
    menu->comprarMapAds();
  } else {
    engine::Log::Warning("[AdsController] no track menu in this scene: the track unlock is not granted");
  }
}

void MonetizationLinks::SetUserData() {
  if (UserProfile* profile = UserProfile::Instance.get()) profile->SetUserData();
}
