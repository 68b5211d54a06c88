#pragma once
// A wheel model that can be fitted to a car: the rim and tyre drawn on each
// wheel of the car. Fitting makes a copy of the model under the car's wheel;
// the copy keeps the model's own scale (the size corrections of the wheel
// shops read and change it there).
//
// Each wheel model has one material per car, so a colour bought for a wheel
// on one car leaves the same wheel on other cars as it was. The materials are
// the run's shared materials named by MaterialName().

#include <string>
#include <string_view>

#include "engine/Math.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

struct WheelModel {
  std::string name;  // a fitted copy is named name + "(Clone)"
  std::string mesh;  // what the front end draws
  engine::Vector3 scale = engine::Vector3::one();
  // Base name of the model's materials: its own base material has this name,
  // its material for car c the name MaterialName(c).
  std::string material;

  [[nodiscard]] bool empty() const { return name.empty(); }
  // The shared material this model is drawn with on the car whose cloud
  // identifier is `carIdentifierNuvem` ("<material>_<id>").
  [[nodiscard]] std::string MaterialName(int carIdentifierNuvem) const;

  // A copy of the model as a child of `parent`, at the parent's position and
  // rotation, drawn with the car's material of this model.
  engine::SceneObject& Clone(engine::Transform& parent, int carIdentifierNuvem) const;
};
