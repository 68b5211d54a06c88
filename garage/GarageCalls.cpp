/*
 * Passes the dealership's calls on to the hooks, testing each one first because calling an empty
 * std::function throws std::bad_function_call.
 */
#include "garage/GarageCalls.h"

#include <algorithm>

void GarageCalls::ClasseCarroChosen(const std::string& classe) {
  if (classeCarroChosen) classeCarroChosen(classe);
}

void GarageCalls::SetCarData() {
  if (setCarData) setCarData();
}

// The && tests the hook before calling it, so an unset one answers false.
bool GarageCalls::IsCarRented(const std::string& nomeCar) { return isCarRented && isCarRented(nomeCar); }

// Clamped at zero, so a hook that answers -2.5 for a rental just ended gives 0.0.
double GarageCalls::GetRemainingTime(const std::string& nomeCar) {
  return getRemainingTime ? std::max(0.0, getRemainingTime(nomeCar)) : 0.0;
}

engine::Component* GarageCalls::FindPaintShop() { return findPaintShop ? findPaintShop() : nullptr; }

void GarageCalls::LockHoodCamera(DRV_HoodCamera& hoodCamera) {
  if (lockHoodCamera) lockHoodCamera(hoodCamera);
}

void GarageCalls::PaintShopFrame(DRV_CarSelectionExample& dealership) {
  if (paintShopFrame) paintShopFrame(dealership);
}

void GarageCalls::Clear() {
  classeCarroChosen = nullptr;
  setCarData = nullptr;
  isCarRented = nullptr;
  getRemainingTime = nullptr;
  findPaintShop = nullptr;
  paintShopFrame = nullptr;
  lockHoodCamera = nullptr;
}
