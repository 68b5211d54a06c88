#pragma once
// A camera: what the front end renders the world through. The primary camera is
// the first active, enabled camera on an object tagged "PrimaryCamera".

#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Camera final : public Component {
 public:
  static constexpr std::string_view kPrimaryTag = "PrimaryCamera";

  // Vertical field of view in degrees.
  float fieldOfView = 60.0F;
  float nearClipPlane = 0.3F;
  float farClipPlane = 1000.0F;
  // Skip what is hidden behind other geometry.
  bool useOcclusionCulling = true;
  Color backgroundColor{0.19F, 0.3F, 0.47F, 1.0F};
  // Cameras draw in ascending depth; the highest draws last, on top.
  float depth = 0.0F;

  // nullptr when no active, enabled camera carries the primary-camera tag.
  [[nodiscard]] static Camera* primary();
  // Every active, enabled camera, in ascending depth (creation order for ties).
  [[nodiscard]] static std::vector<Camera*> all();
};

}  // namespace engine
