/*
 * Fetches the fitted original wheels through WheelShopCache, passing this class's path and
 * section.
 */
#include "appearance/RodaOriginalSelecionada.h"

#include "kit/WheelShopCache.h"

RodaOriginalSelecionada* RodaOriginalSelecionada::Instance() {
  return WheelShopCache<RodaOriginalSelecionada>::Instance(kPath, kSection);
}
