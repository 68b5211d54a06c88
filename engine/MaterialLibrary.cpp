/*
 * Hands out materials by name from one map, which shares ownership of each, so later requests for
 * a name reach the same object.
 */
#include "engine/MaterialLibrary.h"

#include "engine/Engine.h"

namespace engine {

MaterialLibrary& MaterialLibrary::current() { return Engine::current().Get<MaterialLibrary>(); }

Material& MaterialLibrary::GetOrCreate(std::string_view name, std::string_view shaderName) {
  // The map's transparent comparison lets a string_view be looked up without building a string.
  if (auto it = materials_.find(name); it != materials_.end()) return *it->second;
  auto material = std::make_shared<Material>(std::string(name), std::string(shaderName));
  // Taken before the move below empties the pointer; it stays good because the map then owns the
  // material.
  Material& ref = *material;
  materials_.emplace(std::string(name), std::move(material));
  return ref;
}

Material* MaterialLibrary::Find(std::string_view name) const { return FindShared(name).get(); }

std::shared_ptr<Material> MaterialLibrary::FindShared(std::string_view name) const {
  const auto it = materials_.find(name);
  return it == materials_.end() ? nullptr : it->second;
}

std::vector<Material*> MaterialLibrary::All() const {
  std::vector<Material*> out;
  out.reserve(materials_.size());
  for (const auto& [name, material] : materials_) out.push_back(material.get());
  return out;
}

}  // namespace engine
