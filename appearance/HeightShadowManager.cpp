/*
 * Walks every mesh renderer in the scene each frame and writes the mesh's lowest y and its height
 * into the overrides of each material slot that uses the height-shadow shader.
 */
#include "appearance/HeightShadowManager.h"

#include "engine/Engine.h"
#include "engine/Material.h"
#include "engine/MaterialOverrides.h"
#include "engine/SceneObject.h"
#include "engine/ShapeRenderer.h"

void HeightShadowManager::AfterTick() {
  for (engine::ShapeRenderer* renderer : engine::FindAllInScene<engine::ShapeRenderer>()) {
    if (!renderer->hasMesh()) continue;
    const engine::Bounds bounds = renderer->meshBounds;
    for (std::size_t i = 0; i < renderer->sharedMaterials.size(); ++i) {
      const engine::Material* material = renderer->sharedMaterials[i].get();
      if (material == nullptr || material->shaderName() != kShader) continue;
      const int slot = static_cast<int>(i);
      engine::MaterialOverrides block;
      // Loads the slot's present overrides first, so that writing the block back keeps its other
      // values.
      renderer->overrides(block, slot);
      // With centre y 1 and half-height 1.5, the bottom is -0.5 and the range 3.
      block.SetFloat(kMinY, bounds.center.y - bounds.extents().y);
      block.SetFloat(kRangeY, bounds.extents().y * 2);
      renderer->SetOverrides(block, slot);
    }
  }
}
