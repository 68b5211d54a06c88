/*
 * Fetches the factory wheel catalogue through WheelShopCache, passing this class's path and
 * section.
 */
#include "appearance/RodaOriginal.h"

#include "kit/WheelShopCache.h"

RodaOriginal* RodaOriginal::Instance() { return WheelShopCache<RodaOriginal>::Instance(kPath, kSection); }
