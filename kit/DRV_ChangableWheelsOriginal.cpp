/*
 * Gets the shared original-wheel list through WheelShopCache, under its own path and section.
 */
#include "kit/DRV_ChangableWheelsOriginal.h"

#include "kit/WheelShopCache.h"

DRV_ChangableWheelsOriginal* DRV_ChangableWheelsOriginal::Instance() {
  return WheelShopCache<DRV_ChangableWheelsOriginal>::Instance(kPath, kSection);
}
