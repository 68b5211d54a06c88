#pragma once
// Keeps a blurred panel equally soft on every screen: the blur of its
// image's material is set for the screen's height when it first becomes
// active, `baseStrength` at `baseHeight` pixels and in proportion otherwise.
// The screen's height comes from the ScreenHeight port.

#include <string_view>

#include "engine/Component.h"

class BlurScaler : public engine::Component {
 public:
  static constexpr std::string_view kStrengthProperty = "_Strength";

  float baseStrength = 1.2F;
  float baseHeight = 720;

  // The screen the game is drawn on, in pixels. Headless there is none: the
  // canvas's own height stands in.
  class ScreenHeight {
   public:
    virtual ~ScreenHeight() = default;
    [[nodiscard]] virtual float pixels() const;
  };

  void Wake() override;
};
