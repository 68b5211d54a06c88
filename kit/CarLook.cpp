/*
 * Builds the shapes a car is drawn with and reads back the colour they show. Dress hangs body,
 * window and caliper objects on a newly built car and gives its wheel models a picture, each
 * painted with a material found by part and car identifier. DrawnColor finds those pieces again by
 * object name, so building and lookup must keep using the same name constants. Dress adds pieces
 * without looking for earlier ones, so it is to be called once per car.
 */
#include "kit/CarLook.h"

#include <string>

#include "engine/MaterialLibrary.h"
#include "engine/SceneObject.h"
#include "engine/ShapeRenderer.h"
#include "kit/DRV_CarControllerV3.h"

namespace {

// The key joins part and identifier: "Insulfilm" and 7 give "Insulfilm_7". Find has to run before
// GetOrCreate, because afterwards a new material can't be told from one already repainted.
engine::Material& Shared(std::string_view prefix, int carIdentifierNuvem, engine::Color firstColour) {
  const std::string name = std::string(prefix) + "_" + std::to_string(carIdentifierNuvem);
  engine::MaterialLibrary& library = engine::MaterialLibrary::current();
  if (engine::Material* known = library.Find(name)) return *known;
  engine::Material& made = library.GetOrCreate(name);
  made.setColor(firstColour);
  return made;
}

engine::ShapeRenderer& Piece(engine::SceneObject& object, std::string mesh, engine::Bounds bounds,
                             engine::Material& material) {
  auto& renderer = object.Add<engine::ShapeRenderer>();
  renderer.mesh = std::move(mesh);
  renderer.meshBounds = bounds;
  renderer.setMaterial(&material);
  return renderer;
}

// Accepts nullptr so that a failed Child lookup can be passed straight in. A switched-off ancestor
// counts as not drawn, as does a disabled renderer.
const engine::ShapeRenderer* DrawnRenderer(const engine::SceneObject* object) {
  if (object == nullptr || !object->isActiveInTree()) return nullptr;
  const auto* renderer = object->Find<engine::ShapeRenderer>();
  return renderer != nullptr && renderer->enabled() ? renderer : nullptr;
}

// Searches direct children only and returns the first with that name.
const engine::SceneObject* Child(const engine::SceneObject& parent, std::string_view name) {
  for (const engine::Transform* child : parent.transform().children()) {
    if (child->sceneObject().name() == name) return &child->sceneObject();
  }
  return nullptr;
}

// The first wheel stands for the whole set. Children are tried before the model, so a fitted wheel
// wins even while the model's own picture is still enabled.
const engine::ShapeRenderer* WheelRenderer(const DRV_CarControllerV3& car) {
  if (car.wheels.empty() || car.wheels.front().get() == nullptr) return nullptr;
  const engine::SceneObject* model = car.wheels.front()->wheelModel.get();
  if (model == nullptr) return nullptr;
  // A fitted wheel is a shown child of the wheel model; the model's own
  // picture is the factory wheel.
  for (const engine::Transform* child : model->transform().children()) {
    if (const engine::ShapeRenderer* fitted = DrawnRenderer(&child->sceneObject())) return fitted;
  }
  return DrawnRenderer(model);
}

}  // namespace

engine::Material& CarLook::Body(const CarTemplate& car) {
  return Shared("Carroceria", car.carIdentifierNuvem, car.colours.body);
}
engine::Material& CarLook::FactoryWheel(const CarTemplate& car) {
  return Shared("RodaOriginal", car.carIdentifierNuvem, car.colours.wheels);
}
engine::Material& CarLook::Caliper(const CarTemplate& car) {
  return Shared("PincaFreio", car.carIdentifierNuvem, car.colours.calipers);
}
// Starts from one constant for all cars, where the other three parts start from the template's
// colours.
engine::Material& CarLook::Tint(const CarTemplate& car) {
  return Shared("Insulfilm", car.carIdentifierNuvem, kFactoryTint);
}

void CarLook::Dress(DRV_CarControllerV3& controller, const CarTemplate& car) {
  engine::Transform& root = controller.transform();
  const engine::Vector3 size = car.bodySize;  // width, height, length
  engine::SceneObject& body = engine::SceneObject::Create(std::string(kBodyObject), &root);
  // The body fills 0 to 0.8 of the height and the windows 0.7 to 1.0, so they overlap: at 1.4 m, 0
  // to 1.12 and 0.98 to 1.4.
  Piece(body, "car_body", {.center = {0, size.y * 0.4F, 0}, .size = {size.x, size.y * 0.8F, size.z}}, Body(car));
  // The glasshouse: the upper part of the body, a little behind its middle.
  engine::SceneObject& tint = engine::SceneObject::Create(std::string(kTintObject), &root);
  Piece(tint, "car_windows",
        {.center = {0, size.y * 0.85F, -size.z * 0.08F}, .size = {size.x * 0.86F, size.y * 0.3F, size.z * 0.45F}},
        Tint(car));
  for (const auto& ref : controller.wheels) {
    DRV_WheelCollider* wheel = ref.get();
    if (wheel == nullptr) continue;
    const float diameter = 2 * wheel->radius;
    if (engine::SceneObject* model = wheel->wheelModel.get()) {
      // Dividing by the model's scale cancels it: radius 0.33 at scale 1.1 gives 0.66 / 1.1 = 0.6,
      // drawn as 0.66. A zero scale counts as 1 to avoid dividing by zero.
      const float scale = model->transform().localScale.x != 0 ? model->transform().localScale.x : 1.0F;
      Piece(*model, "wheel_factory", {.size = {0.2F, diameter / scale, diameter / scale}}, FactoryWheel(car));
    }
    // Beside the wheel model, not under it: fitting another wheel hides the
    // model's children, and the calipers stay.
    engine::SceneObject& caliper = engine::SceneObject::Create(std::string(kCaliperObject), &wheel->transform());
    Piece(caliper, "brake_caliper",
          {.center = {0, wheel->radius * 0.3F, 0}, .size = {0.08F, diameter * 0.35F, diameter * 0.3F}}, Caliper(car));
  }
}

std::optional<engine::Color> CarLook::DrawnColor(const DRV_CarControllerV3& car, CarPart part) {
  const engine::SceneObject& root = car.sceneObject();
  const engine::ShapeRenderer* renderer = nullptr;
  switch (part) {
    case CarPart::Body:
      renderer = DrawnRenderer(Child(root, kBodyObject));
      break;
    case CarPart::Tint:
      renderer = DrawnRenderer(Child(root, kTintObject));
      break;
    case CarPart::Calipers:
      if (!car.wheels.empty() && car.wheels.front().get() != nullptr) {
        // Calipers hang under the wheel's object, which a search of the car's direct children
        // would miss.
        renderer = DrawnRenderer(Child(car.wheels.front()->sceneObject(), kCaliperObject));
      }
      break;
    case CarPart::Wheels:
      renderer = WheelRenderer(car);
      break;
  }
  if (renderer == nullptr) return std::nullopt;
  return renderer->ResolvedColor(0, engine::Material::kColorProperty);
}

// The match is exact and case-sensitive, so "Body" gives none.
std::optional<CarPart> CarLook::PartNamed(std::string_view word) {
  if (word == "body") return CarPart::Body;
  if (word == "wheels") return CarPart::Wheels;
  if (word == "calipers") return CarPart::Calipers;
  if (word == "tint") return CarPart::Tint;
  return std::nullopt;
}
