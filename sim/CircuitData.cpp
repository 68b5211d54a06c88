/*
 * Finds a circuit's layouts and grids by scanning in order: the first match wins, and the result
 * points into the vector.
 */
#include "sim/CircuitData.h"

const CircuitLayoutData* CircuitData::findLayout(std::string_view id) const {
  for (const auto& layout : layouts) {
    if (layout.id == id) return &layout;
  }
  return nullptr;
}

const CircuitGridData* CircuitData::findGrid(int id) const {
  for (const auto& grid : grids) {
    if (grid.id == id) return &grid;
  }
  return nullptr;
}
