#pragma once
// The run's shared materials by name. The library lives as long as the
// engine, not a scene, so a colour set on a material in the menu is still
// there in the race scene and back in the menu.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Material.h"

namespace engine {

class MaterialLibrary {
 public:
  // This run's library (one per engine).
  [[nodiscard]] static MaterialLibrary& current();

  // The material of that name; made with `shaderName` the first time it is
  // asked for. A later call with another shader name keeps the first shader.
  Material& GetOrCreate(std::string_view name, std::string_view shaderName = Material::kDefaultShader);
  // nullptr when no material of that name was made.
  [[nodiscard]] Material* Find(std::string_view name) const;
  // The shared owner, for registering the material with Assets as well.
  [[nodiscard]] std::shared_ptr<Material> FindShared(std::string_view name) const;
  // Every material, by name.
  [[nodiscard]] std::vector<Material*> All() const;
  [[nodiscard]] std::size_t count() const { return materials_.size(); }

 private:
  std::map<std::string, std::shared_ptr<Material>, std::less<>> materials_;
};

}  // namespace engine
