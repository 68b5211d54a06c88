#include "kit/DRV_ChangableWheelsOriginal.h"

#include "kit/DRV_ChangableWheelsCache.h"

DRV_ChangableWheelsOriginal* DRV_ChangableWheelsOriginal::Instance() {
  return DRV_ChangableWheelsCache<DRV_ChangableWheelsOriginal>::Instance(kPath, kSection);
}
