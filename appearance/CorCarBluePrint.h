#pragma once
// One car's body material in the paint shop's table.

#include "engine/Material.h"
#include "engine/Object.h"

struct CorCarBluePrint {
  engine::Ref<engine::Material> materialCarro;
};
