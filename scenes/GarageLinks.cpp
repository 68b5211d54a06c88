#include "scenes/GarageLinks.h"

#include "appearance/ApplyColor.h"
#include "appearance/RodaPersonalizadaBluePrint.h"
#include "engine/Engine.h"
#include "garage/DRV_CarSelectionExample.h"
#include "kit/DRV_CarControllerV3.h"
#include "online/UserProfile.h"

void GarageLinks::SetCarData() {
  if (UserProfile* profile = UserProfile::Instance.get()) profile->SetCarData();
}

engine::Component* GarageLinks::FindPaintShop() {
  // The shop's panels are hidden while the dealership starts, so an
  // inactive shop counts too.
  if (ApplyColor* shop = ApplyColor::Instance()) return shop;
  return engine::FindInScene<ApplyColor>(true);
}

void GarageLinks::PaintShopFrame(DRV_CarSelectionExample& dealership) {
  auto* shop = dynamic_cast<ApplyColor*>(dealership.ApplyColor.get());
  if (shop == nullptr) return;
  dealership.rodaComprada = shop->rodaCompradaTunning;
  dealership.indexSelecionarRoda = shop->indexSelecionarRoda;
  // The wheel the car shows takes the colour painted for this car as its
  // own, so the showroom and the race draw the same wheel.
  const RodaPersonalizadaBluePrint* wheel = nullptr;
  if (dealership.rodaComprada && (dealership.indexSelecionarRoda == 0 || dealership.indexSelecionarRoda == 2)) {
    wheel = shop->CustomWheel(shop->rodaIdentifierPersonalizada);
  } else if (dealership.indexSelecionarRoda == 1) {
    wheel = shop->OriginalWheel(shop->rodaIdentifierCompradaOriginal);
  }
  const DRV_CarControllerV3* car = shop->vehicle.get();
  if (wheel == nullptr || car == nullptr) return;
  const engine::Material* painted = ApplyColor::PerCar(wheel, car->carIdentifierNuvem);
  if (painted != nullptr) ApplyColor::Paint(wheel->materialRodaPerOriginal.get(), painted->color());
}
