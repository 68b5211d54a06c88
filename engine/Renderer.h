#pragma once
// What draws an object: its shared materials, one per sub-mesh, and its own
// overrides of their values. The front end draws each enabled renderer of an
// active object with, for every material slot, the slot's override block,
// then the renderer's block, then the material's own values.

#include <map>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/MaterialOverrides.h"
#include "engine/Math.h"

namespace engine {

// An axis-aligned box, in the mesh's own coordinates.
struct Bounds {
  Vector3 center;
  Vector3 size;

  [[nodiscard]] constexpr Vector3 extents() const { return size * 0.5F; }
  [[nodiscard]] constexpr Vector3 min() const { return center - extents(); }
  [[nodiscard]] constexpr Vector3 max() const { return center + extents(); }
  friend constexpr bool operator==(Bounds, Bounds) = default;
};

class Renderer : public Component {
 public:
  // Shared with every other renderer that uses them: a change to one of these
  // materials shows everywhere. A slot may be empty.
  std::vector<Ref<Material>> sharedMaterials;

  // The first slot's material, or nullptr.
  [[nodiscard]] Material* material() const;
  // Puts `material` in the first slot (adding it when there is none).
  void setMaterial(Material* material);

  // Overrides for every slot of this renderer; an empty block removes them.
  void SetOverrides(const MaterialOverrides& block);
  // Overrides for one slot; an index outside the slots is refused with an error.
  void SetOverrides(const MaterialOverrides& block, int materialIndex);
  // Fills `out` with the renderer's overrides (empty when none).
  void overrides(MaterialOverrides& out) const;
  void overrides(MaterialOverrides& out, int materialIndex) const;
  [[nodiscard]] bool HasOverrides() const { return !block_.isEmpty() || !slotBlocks_.empty(); }

  // The value drawn for slot `materialIndex`: the slot's override, else the
  // renderer's, else the material's (0 / transparent black without any).
  [[nodiscard]] float ResolvedFloat(int materialIndex, std::string_view property) const;
  [[nodiscard]] Color ResolvedColor(int materialIndex, std::string_view property) const;

 private:
  [[nodiscard]] bool validSlot(int materialIndex) const;
  [[nodiscard]] const Material* slotMaterial(int materialIndex) const;

  MaterialOverrides block_;
  std::map<int, MaterialOverrides> slotBlocks_;
};

}  // namespace engine
