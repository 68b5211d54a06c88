#pragma once
// The stored layout of the touch controls, per control name, in the
// preference store: its place (canvas pixels) and uniform scale, and the
// first-seen place and scale a reset returns to. Two controls of one name
// share one layout.

#include <optional>
#include <string>

#include "engine/Math.h"

class ControlLayout {
 public:
  [[nodiscard]] static std::optional<engine::Vector2> Position(const std::string& name);
  static void SetPosition(const std::string& name, engine::Vector2 position);
  [[nodiscard]] static std::optional<engine::Vector2> OriginalPosition(const std::string& name);
  static void SetOriginalPosition(const std::string& name, engine::Vector2 position);
  static void DeletePosition(const std::string& name);

  [[nodiscard]] static std::optional<float> Scale(const std::string& name);
  static void SetScale(const std::string& name, float scale);
  [[nodiscard]] static std::optional<float> OriginalScale(const std::string& name);
  static void SetOriginalScale(const std::string& name, float scale);
  static void DeleteScale(const std::string& name);
};
