/*
 * Draws one button in layers, face, then focus ring, then label, keeping no state between calls.
 */
#include "app/window/PanelButton.h"

#include "app/window/FontSet.h"

void PanelButton::Draw(ImDrawList& list, const FontSet& fonts, engine::Rect b, const std::string& label, float u,
                       Look look, bool ringed) {
  const ImU32 fill = look == Look::Pressed ? kPressed : (look == Look::Hover ? kHover : kFace);
  list.AddRectFilled({b.x, b.y}, {b.x + b.width, b.y + b.height}, fill, 8 * u);
  if (ringed) list.AddRect({b.x, b.y}, {b.x + b.width, b.y + b.height}, kFocus, 8 * u, 0, 3 * u);
  ImFont* font = fonts.Pick(26 * u, true);
  // Measured with the same font and size as the text drawn below, or the label would sit off
  // centre.
  const ImVec2 extent = font->CalcTextSizeA(26 * u, 1e9F, 0, label.c_str());
  list.AddText(font, 26 * u, {b.x + (b.width - extent.x) / 2, b.y + (b.height - extent.y) / 2}, kText, label.c_str());
}
