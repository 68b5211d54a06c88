#include "garage/GarageCustomizerServices.h"

#include "engine/Engine.h"
#include "garage/DRV_CarSelectionExample.h"

std::optional<int> GarageCustomizerServices::ShownCarIndex() {
  // Looked up, never made: a scene without a dealership has no car on show.
  if (const DRV_CarSelectionExample* live = DRV_CarSelectionExample::instance.get()) return live->selectedIndex;
  if (const auto* found = engine::FindInScene<DRV_CarSelectionExample>()) return found->selectedIndex;
  return std::nullopt;
}
