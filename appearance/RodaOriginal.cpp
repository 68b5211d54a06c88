#include "appearance/RodaOriginal.h"

#include "kit/DRV_ChangableWheelsCache.h"

RodaOriginal* RodaOriginal::Instance() { return DRV_ChangableWheelsCache<RodaOriginal>::Instance(kPath, kSection); }
