#pragma once
// What a surface is made of: its friction and bounce. A material is a shared
// asset: colliders hold the same one, and game code tells surfaces apart by
// comparing materials for identity (the same asset), never by their values.

#include <memory>
#include <string>

namespace engine {

struct PhysicalMaterial {
  std::string name;
  float dynamicFriction = 0.6F;
  float staticFriction = 0.6F;
  float bounciness = 0.0F;

  [[nodiscard]] static std::shared_ptr<PhysicalMaterial> Create(std::string materialName, float friction = 0.6F,
                                                                float bounce = 0.0F) {
    return std::make_shared<PhysicalMaterial>(PhysicalMaterial{.name = std::move(materialName),
                                                               .dynamicFriction = friction,
                                                               .staticFriction = friction,
                                                               .bounciness = bounce});
  }
};

}  // namespace engine
