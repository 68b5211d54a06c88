/*
 * Builds a wheel copy under a given transform and picks its material by model and car, so equal
 * pairs share one material.
 */
#include "kit/WheelModel.h"

#include "engine/MaterialLibrary.h"
#include "engine/SceneObject.h"
#include "engine/ShapeRenderer.h"

// A material "rim" on car 7 gives "rim_7".
std::string WheelModel::MaterialName(int carIdentifierNuvem) const {
  return material + "_" + std::to_string(carIdentifierNuvem);
}

engine::SceneObject& WheelModel::Clone(engine::Transform& parent, int carIdentifierNuvem) const {
  engine::SceneObject& copy = engine::SceneObject::Create(name + "(Clone)", &parent);
  copy.transform().localPosition = {};
  copy.transform().localRotation = engine::Quaternion::identity();
  copy.transform().localScale = scale;
  auto& renderer = copy.Add<engine::ShapeRenderer>();
  renderer.mesh = mesh;
  // A model without a material name keeps whatever the new renderer starts with.
  if (!material.empty()) {
    renderer.setMaterial(&engine::MaterialLibrary::current().GetOrCreate(MaterialName(carIdentifierNuvem)));
  }
  return copy;
}
