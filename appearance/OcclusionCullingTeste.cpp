/*
 * Toggles a camera's occlusion culling; the flag flips even when no camera is set.
 */
#include "appearance/OcclusionCullingTeste.h"

void OcclusionCullingTeste::OcclusionCulling() {
  if (engine::Camera* camera = cam.get()) camera->useOcclusionCulling = onOff;
  onOff = !onOff;
}
