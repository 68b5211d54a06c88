/*
 * Menu button handlers that reread the stored flags of the car on show, or put the stored
 * selection back to the confirmed car. Both do nothing without a dealership.
 */
#include "garage/TempoAluguelNoStart.h"

#include <string>

#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "garage/DRV_CarSelectionExample.h"
#include "progress/SaveKeys.h"

::DRV_CarSelectionExample* TempoAluguelNoStart::Dealership() const {
  if (::DRV_CarSelectionExample* set = DRV_CarSelectionExample.get()) return set;
  // Read directly, because Instance() would make a dealership where the scene has none.
  return ::DRV_CarSelectionExample::instance.get();
}

void TempoAluguelNoStart::OnEnableBtnLoja() {
  ::DRV_CarSelectionExample* dealership = Dealership();
  if (dealership == nullptr) return;
  CarBluePrint* car = dealership->currentCar();
  if (car == nullptr) return;
  const engine::Prefs& prefs = engine::Engine::current().prefs();
  car->isAlugado = prefs.GetInt(car->nomeCar + std::string(SaveKeys::kRentedSuffix), 0) != 0;
  car->isUnlocked = prefs.GetInt(car->nomeCar, 0) != 0;
  dealership->ShowRentalControls(car->isAlugado);
}

void TempoAluguelNoStart::OnEnableBtnJogar() {
  ::DRV_CarSelectionExample* dealership = Dealership();
  if (dealership == nullptr || dealership->selectedIndex == dealership->IndexCarAtual) return;
  engine::Prefs& prefs = engine::Engine::current().prefs();
  // Only the stored key changes, not selectedIndex: with car 4 on show and car 1 stored as
  // confirmed, the key becomes 1.
  prefs.SetInt(SaveKeys::kSelectedIndexCar, prefs.GetInt(SaveKeys::kSelectedDRVVehicle2, 0));
}
