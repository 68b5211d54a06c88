/*
 * Gives each new material a white color property, and copies shader name and properties from
 * another material while leaving the target's own name as it was.
 */
#include "engine/Material.h"

namespace engine {

Material::Material(std::string name, std::string shaderName)
    : name_(std::move(name)), shaderName_(std::move(shaderName)) {
  properties_.SetColor(kColorProperty, Color::white());
}

bool Material::HasProperty(std::string_view property) const {
  return properties_.HasFloat(property) || properties_.HasColor(property);
}

void Material::CopyPropertiesFrom(const Material& other) {
  if (&other == this) return;
  shaderName_ = other.shaderName_;
  properties_ = other.properties_;
}

}  // namespace engine
