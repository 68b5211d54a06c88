/*
 * Creates the wheel object drawn on a car and gives its renderer the shared material that belongs
 * to this model on that car.
 */
#include "kit/DRV_WheelModel.h"

#include "engine/GameObject.h"
#include "engine/MaterialLibrary.h"
#include "engine/MeshRenderer.h"

std::string DRV_WheelModel::MaterialName(int carIdentifierNuvem) const {
  return material + "_" + std::to_string(carIdentifierNuvem);
}

engine::GameObject& DRV_WheelModel::Instantiate(engine::Transform& parent, int carIdentifierNuvem) const {
  engine::GameObject& copy = engine::GameObject::Create(name + "(Clone)", &parent);
  copy.transform().localPosition = {};
  copy.transform().localRotation = engine::Quaternion::identity();
  copy.transform().localScale = scale;
  auto& renderer = copy.AddComponent<engine::MeshRenderer>();
  renderer.mesh = mesh;
  // Without a base name the renderer gets no material here; otherwise base "rim" on car 3 asks the
  // library for "rim_3".
  if (!material.empty()) {
    renderer.setSharedMaterial(&engine::MaterialLibrary::current().GetOrCreate(MaterialName(carIdentifierNuvem)));
  }
  return copy;
}
