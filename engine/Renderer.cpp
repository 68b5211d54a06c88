/*
 * Keeps two layers of overrides beside the shared materials, one block for the whole renderer and
 * one per slot index, and resolves a property through slot block, renderer block and material in
 * that order. Setting a block replaces that layer's earlier one whole; nothing is merged.
 */
#include "engine/Renderer.h"

#include <string>

#include "engine/Log.h"

namespace engine {

Material* Renderer::material() const { return sharedMaterials.empty() ? nullptr : sharedMaterials.front().get(); }

void Renderer::setMaterial(Material* material) {
  if (sharedMaterials.empty()) {
    sharedMaterials.emplace_back(material);
  } else {
    sharedMaterials.front() = material;
  }
}

bool Renderer::validSlot(int materialIndex) const {
  return materialIndex >= 0 && materialIndex < static_cast<int>(sharedMaterials.size());
}

// Null stands both for an index out of range and for an empty slot, so the resolvers need only
// test the pointer.
const Material* Renderer::slotMaterial(int materialIndex) const {
  return validSlot(materialIndex) ? sharedMaterials[static_cast<std::size_t>(materialIndex)].get() : nullptr;
}

void Renderer::SetOverrides(const MaterialOverrides& block) { block_ = block; }

void Renderer::SetOverrides(const MaterialOverrides& block, int materialIndex) {
  if (!validSlot(materialIndex)) {
    Log::Error("Renderer has no material slot " + std::to_string(materialIndex) + " for a property block", this);
    return;
  }
  // An empty block is erased rather than stored, because HasOverrides counts any map entry as an
  // override.
  if (block.isEmpty()) {
    slotBlocks_.erase(materialIndex);
  } else {
    slotBlocks_[materialIndex] = block;
  }
}

void Renderer::overrides(MaterialOverrides& out) const { out = block_; }

void Renderer::overrides(MaterialOverrides& out, int materialIndex) const {
  const auto it = slotBlocks_.find(materialIndex);
  out = it == slotBlocks_.end() ? MaterialOverrides{} : it->second;
}

float Renderer::ResolvedFloat(int materialIndex, std::string_view property) const {
  // The choice is made per property: if slot 1's block sets only A to 2 and the renderer's block
  // sets A to 3 and B to 5, slot 1 gives A 2 and B 5.
  if (const auto it = slotBlocks_.find(materialIndex); it != slotBlocks_.end() && it->second.HasFloat(property)) {
    return it->second.GetFloat(property);
  }
  if (block_.HasFloat(property)) return block_.GetFloat(property);
  const Material* material = slotMaterial(materialIndex);
  return material != nullptr ? material->GetFloat(property) : 0.0F;
}

Color Renderer::ResolvedColor(int materialIndex, std::string_view property) const {
  if (const auto it = slotBlocks_.find(materialIndex); it != slotBlocks_.end() && it->second.HasColor(property)) {
    return it->second.GetColor(property);
  }
  if (block_.HasColor(property)) return block_.GetColor(property);
  const Material* material = slotMaterial(materialIndex);
  return material != nullptr ? material->GetColor(property) : Color::clear();
}

}  // namespace engine
