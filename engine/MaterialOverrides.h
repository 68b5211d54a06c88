#pragma once
// Named shader values: floats and colours by property name ("_Color",
// "_MinY"...). A material keeps its values in one; a renderer keeps its
// overrides in others, so one object can differ from the shared material
// without changing every other object drawn with it.

#include <map>
#include <string>
#include <string_view>

#include "engine/Math.h"

namespace engine {

class MaterialOverrides {
 public:
  void SetFloat(std::string_view name, float value);
  // 0 when the block has no float of that name.
  [[nodiscard]] float GetFloat(std::string_view name) const;
  [[nodiscard]] bool HasFloat(std::string_view name) const;

  void SetColor(std::string_view name, Color value);
  // Transparent black when the block has no colour of that name.
  [[nodiscard]] Color GetColor(std::string_view name) const;
  [[nodiscard]] bool HasColor(std::string_view name) const;

  void Clear();
  [[nodiscard]] bool isEmpty() const { return floats_.empty() && colors_.empty(); }

  [[nodiscard]] const std::map<std::string, float, std::less<>>& floats() const { return floats_; }
  [[nodiscard]] const std::map<std::string, Color, std::less<>>& colors() const { return colors_; }

  friend bool operator==(const MaterialOverrides&, const MaterialOverrides&) = default;

 private:
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, Color, std::less<>> colors_;
};

}  // namespace engine
