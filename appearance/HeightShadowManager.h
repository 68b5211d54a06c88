#pragma once
// Feeds the height-shadow shader: every frame, after all other per-frame
// work (so objects placed this frame count), each mesh drawn with a material
// of that shader gets its own bottom and height, from the mesh's bounds, in
// its renderer's overrides for that material.

#include <string_view>

#include "engine/Component.h"

class HeightShadowManager : public engine::Component {
 public:
  static constexpr std::string_view kShader = "Custom/AutoHeightShadow";
  static constexpr std::string_view kMinY = "_MinY";
  static constexpr std::string_view kRangeY = "_RangeY";

  void AfterTick() override;
};
