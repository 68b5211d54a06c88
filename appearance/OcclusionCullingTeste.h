#pragma once
// A switch for trying the scene with and without occlusion culling: each use
// gives the camera the culling in `onOff`, then flips `onOff`, so the first
// use turns it off.

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Object.h"

class OcclusionCullingTeste : public engine::Component {
 public:
  engine::Ref<engine::Camera> cam;
  bool onOff = false;

  void OcclusionCulling();
};
