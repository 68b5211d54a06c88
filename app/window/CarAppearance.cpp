/*
 * Works out a car's colours, size and body style from its live object, with the catalogue as the
 * starting point. Of lays down the factory values, lets the collider correct the size, and then
 * walks the active renderers under the car. PartNamed sorts each of them into a part whose colour
 * replaces the factory one, or into the list of extra shapes.
 */
#include "app/window/CarAppearance.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "content/CarCatalogue.h"
#include "engine/BoxCollider.h"
#include "engine/Engine.h"
#include "engine/Material.h"
#include "engine/SceneObject.h"
#include "engine/ShapeRenderer.h"
#include "engine/Transform.h"
#include "kit/DRV_CarControllerV3.h"

namespace {

std::string Lower(std::string_view text) {
  // The unsigned char parameter matters: tolower is undefined for negative values, which bytes of
  // accented letters can be.
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

bool Names(const std::string& text, std::initializer_list<std::string_view> words) {
  return std::any_of(words.begin(), words.end(),
                     [&text](std::string_view w) { return text.find(w) != std::string::npos; });
}

// The catalogue is read once per run (one per engine), for the factory colours.
struct FactoryColours {
  CarCatalogue catalogue = CarCatalogue::LoadDefault();
};

// Parents come before their children in the list, and an inactive object drops its whole subtree.
void Collect(const engine::Transform& t, std::vector<const engine::ShapeRenderer*>& out) {
  if (!t.sceneObject().isActiveInTree()) return;
  for (const engine::ShapeRenderer* r : t.sceneObject().FindAll<engine::ShapeRenderer>()) {
    if (r->enabled()) out.push_back(r);
  }
  for (const engine::Transform* c : t.children()) Collect(*c, out);
}

}  // namespace

// Within one text the order of the tests decides: "body_glass" is Tint, not Body. The mesh is
// looked at only if the material matches no word, and the object name only after both.
DrawnPart CarAppearance::PartNamed(std::string_view objectName, std::string_view mesh, std::string_view material) {
  // The material speaks first: it is what the paint shop changes.
  for (const std::string& text : {Lower(material), Lower(mesh), Lower(objectName)}) {
    if (text.empty()) continue;
    if (Names(text, {"tint", "insulfilm", "window", "vidro", "glass"})) return DrawnPart::Tint;
    if (Names(text, {"caliper", "pinca", "brake"})) return DrawnPart::Calipers;
    if (Names(text, {"wheel", "roda", "rim"})) return DrawnPart::Wheels;
    if (Names(text, {"body", "carroceria", "carro", "paint"})) return DrawnPart::Body;
  }
  return DrawnPart::Other;
}

BodyStyle CarAppearance::StyleFor(engine::Vector3 size) {
  if (size.z < 4.1F) return BodyStyle::Hatchback;
  if (size.y <= 1.3F) return BodyStyle::Sports;
  if (size.y <= 1.42F) return BodyStyle::Coupe;
  return BodyStyle::Sedan;
}

CarAppearance CarAppearance::Of(const DRV_CarControllerV3& car) {
  CarAppearance look;
  std::string name = car.sceneObject().name();
  // Cuts the name from "(Clone)" onwards, so "Carro(Clone)" is looked up as "Carro". A name not in
  // the catalogue keeps the struct's defaults.
  if (const auto clone = name.find("(Clone)"); clone != std::string::npos) name.erase(clone);
  if (const CarTemplate* factory = engine::Engine::current().Get<FactoryColours>().catalogue.Find(name)) {
    look.body = factory->colours.body;
    look.wheels = factory->colours.wheels;
    look.calipers = factory->colours.calipers;
    look.size = factory->bodySize;
  }
  // The collider's size replaces the catalogue's, and must do so before the style is chosen from
  // it.
  if (const auto* box = car.sceneObject().Find<engine::BoxCollider>()) look.size = box->size();
  look.style = StyleFor(look.size);

  std::vector<const engine::ShapeRenderer*> parts;
  Collect(car.transform(), parts);
  for (const engine::ShapeRenderer* r : parts) {
    const engine::Material* material = r->material();
    const engine::Color colour = r->ResolvedColor(0, engine::Material::kColorProperty);
    // A renderer with neither material nor override has no colour of its own. Skipping it keeps
    // the factory paint, and leaves it out of others too.
    if (material == nullptr && !r->HasOverrides()) continue;
    switch (PartNamed(r->sceneObject().name(), r->mesh, material != nullptr ? material->name() : "")) {
      case DrawnPart::Body:
        // When several renderers name the same part, the last one collected sets the colour.
        look.body = colour;
        break;
      case DrawnPart::Tint:
        look.tint = colour;
        break;
      case DrawnPart::Wheels:
        look.wheels = colour;
        break;
      case DrawnPart::Calipers:
        look.calipers = colour;
        break;
      case DrawnPart::Other:
        // These pointers are not owned, so the result must not outlive the car's renderers.
        if (r->hasMesh()) look.others.push_back(r);
        break;
    }
  }
  return look;
}
