#pragma once
// A material: a shared asset naming a shader and holding its values. Every
// object drawn with a material shows a change made to it at once, and the
// change lasts for the whole run, across scene loads (the cars' paint lives
// on their materials). Materials shared by name come from MaterialLibrary.

#include <string>
#include <string_view>

#include "engine/MaterialOverrides.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class Material final : public Object {
 public:
  // The main colour's property; white on a new material.
  static constexpr std::string_view kColorProperty = "_Color";
  static constexpr std::string_view kDefaultShader = "Standard";

  explicit Material(std::string name, std::string shaderName = std::string(kDefaultShader));

  [[nodiscard]] const std::string& name() const override { return name_; }
  [[nodiscard]] const std::string& shaderName() const { return shaderName_; }
  void setShaderName(std::string shaderName) { shaderName_ = std::move(shaderName); }

  [[nodiscard]] Color color() const { return properties_.GetColor(kColorProperty); }
  void setColor(Color c) { properties_.SetColor(kColorProperty, c); }

  void SetFloat(std::string_view property, float value) { properties_.SetFloat(property, value); }
  // 0 for a property the material does not have.
  [[nodiscard]] float GetFloat(std::string_view property) const { return properties_.GetFloat(property); }
  void SetColor(std::string_view property, Color value) { properties_.SetColor(property, value); }
  // Transparent black for a property the material does not have.
  [[nodiscard]] Color GetColor(std::string_view property) const { return properties_.GetColor(property); }
  // Whether the material has a float or a colour of that name.
  [[nodiscard]] bool HasProperty(std::string_view property) const;

  // Takes the shader and every value of `other` (its name stays).
  void CopyPropertiesFrom(const Material& other);
  [[nodiscard]] const MaterialOverrides& properties() const { return properties_; }

 private:
  std::string name_;
  std::string shaderName_;
  MaterialOverrides properties_;
};

}  // namespace engine
