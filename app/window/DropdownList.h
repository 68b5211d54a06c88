#pragma once
// Where an open dropdown's list of rows is drawn and hit: one row of the
// dropdown's height per option, below the dropdown, or above it when the
// canvas has no room below. Shared by the painter and the pointer input so
// what is seen is what is clicked.

#include <optional>
#include <vector>

#include "engine/Math.h"

namespace engine {
class Dropdown;
}

class DropdownList {
 public:
  // Canvas rectangles of the rows, in option order.
  [[nodiscard]] static std::vector<engine::Rect> RowRects(const engine::Dropdown& dropdown);
  // The row under a canvas point, if any.
  [[nodiscard]] static std::optional<int> RowAt(const engine::Dropdown& dropdown, engine::Vector2 point);
  // The open dropdown drawn on top, or nullptr.
  [[nodiscard]] static engine::Dropdown* Open();
};
