#pragma once
// The buttons of the window's own panels (the pause menu, the advert's close
// button): a rounded face, lighter under the pointer, darker while pressed,
// with a yellow ring when focused, and its label centred in bold.

#include <imgui.h>

#include <string>

#include "engine/Math.h"

class FontSet;

class PanelButton {
 public:
  static constexpr ImU32 kFace = IM_COL32(40, 44, 54, 240);
  static constexpr ImU32 kHover = IM_COL32(62, 70, 88, 250);
  static constexpr ImU32 kPressed = IM_COL32(24, 26, 32, 255);
  static constexpr ImU32 kFocus = IM_COL32(255, 200, 40, 255);
  static constexpr ImU32 kText = IM_COL32(245, 245, 245, 255);

  enum class Look { Normal, Hover, Pressed };

  // `u` is the panel's scale (1 at 720 pixels high).
  static void Draw(ImDrawList& list, const FontSet& fonts, engine::Rect box, const std::string& label, float u,
                   Look look, bool ringed);
};
