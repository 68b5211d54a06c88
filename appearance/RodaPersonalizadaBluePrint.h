#pragma once
// One wheel model in the paint shop's tables: its base material and its
// material on each car, by carIdentifierNuvem.

#include <vector>

#include "engine/Material.h"
#include "engine/Object.h"

struct RodaPersonalizadaBluePrint {
  engine::Ref<engine::Material> materialRodaPerOriginal;
  std::vector<engine::Ref<engine::Material>> materialRodaPerModficado;
};
