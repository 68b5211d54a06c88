#include "appearance/RodaOriginalSelecionada.h"

#include "kit/DRV_ChangableWheelsCache.h"

RodaOriginalSelecionada* RodaOriginalSelecionada::Instance() {
  return DRV_ChangableWheelsCache<RodaOriginalSelecionada>::Instance(kPath, kSection);
}
