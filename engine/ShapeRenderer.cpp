/*
 * Turns a mesh's local box into an axis-aligned world box by passing its corners through the
 * object's transform.
 */
#include "engine/ShapeRenderer.h"

#include <algorithm>

#include "engine/Transform.h"

namespace engine {

Bounds ShapeRenderer::worldBounds() const {
  const Vector3 lo = meshBounds.min();
  const Vector3 hi = meshBounds.max();
  Vector3 outLo;
  Vector3 outHi;
  for (int corner = 0; corner < 8; ++corner) {
    // Bits 0, 1 and 2 of corner choose the high x, y and z: corner 5 is (hi.x, lo.y, hi.z).
    const Vector3 local{(corner & 1) != 0 ? hi.x : lo.x, (corner & 2) != 0 ? hi.y : lo.y,
                        (corner & 4) != 0 ? hi.z : lo.z};
    const Vector3 world = transform().ToWorldPoint(local);
    if (corner == 0) {
      outLo = outHi = world;
      continue;
    }
    outLo = {std::min(outLo.x, world.x), std::min(outLo.y, world.y), std::min(outLo.z, world.z)};
    outHi = {std::max(outHi.x, world.x), std::max(outHi.y, world.y), std::max(outHi.z, world.z)};
  }
  return {(outLo + outHi) * 0.5F, outHi - outLo};
}

}  // namespace engine
