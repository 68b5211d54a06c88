#pragma once
// The record cells of one track on the records screen. Both arrays are
// indexed by panel × 5 + class index (classes D, C, B, A, S), with the
// panels 0 A original, 1 A inverted, 2 B original, 3 B inverted, 4 C
// original, 5 C inverted: 10 cells for a single-layout track, 30 for a
// three-layout one.

#include <vector>

#include "engine/Object.h"
#include "engine/ui/Text.h"

struct BestLapBluePrint {
  std::vector<engine::Ref<engine::Text>> BestMinutosTxt;   // NOLINT(readability-identifier-naming)
  std::vector<engine::Ref<engine::Text>> BestSegundosTxt;  // NOLINT(readability-identifier-naming)
};
