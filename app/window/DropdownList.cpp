/*
 * Computes the rows afresh from the dropdown's box at each call and keeps no state; RowAt tests
 * the very rectangles that RowRects returns.
 */
#include "app/window/DropdownList.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"

std::vector<engine::Rect> DropdownList::RowRects(const engine::Dropdown& dropdown) {
  const engine::Rect box = dropdown.canvasRect();
  // Very flat dropdowns still get rows 24 canvas pixels high.
  const float rowHeight = std::max(box.height, 24.0F);
  const auto count = static_cast<float>(dropdown.options().size());
  const bool fitsBelow = box.y + box.height + rowHeight * count <= engine::Canvas::kHeight;
  // A box at y 900, 40 high, with 6 options would end at 1180, past 1080, so its list starts at
  // 900 - 240 = 660.
  const float top = fitsBelow ? box.y + box.height : box.y - rowHeight * count;
  std::vector<engine::Rect> rows;
  rows.reserve(dropdown.options().size());
  for (std::size_t i = 0; i < dropdown.options().size(); ++i) {
    rows.push_back({box.x, top + rowHeight * static_cast<float>(i), box.width, rowHeight});
  }
  return rows;
}

std::optional<int> DropdownList::RowAt(const engine::Dropdown& dropdown, engine::Vector2 point) {
  const std::vector<engine::Rect> rows = RowRects(dropdown);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].Contains(point)) return static_cast<int>(i);
  }
  return std::nullopt;
}

engine::Dropdown* DropdownList::Open() {
  engine::Dropdown* open = nullptr;
  for (engine::UiElement* e : engine::Canvas::DrawOrder()) {
    // Later elements are drawn over earlier ones, so the last match wins.
    if (auto* d = dynamic_cast<engine::Dropdown*>(e); d != nullptr && d->expanded()) open = d;
  }
  return open;
}
