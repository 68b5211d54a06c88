/*
 * Flattens the scene's canvases into one back-to-front list of elements. DrawOrder keeps the
 * canvases that form their own layer, sorts them, and has each one Collect its tree depth first.
 * The test in drawsOnItsOwn and the skip in Collect must agree, or a nested canvas would be drawn
 * twice or not at all.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/ui/UiElement.h"
#include "engine/ui/UiRect.h"

namespace engine {

Canvas& Canvas::Create(std::string name, int drawOrder) {
  UiRect& rt = UiRect::Create(std::move(name), nullptr, {0, 0, kWidth, kHeight}, {0, 0});
  Canvas& canvas = rt.sceneObject().Add<Canvas>();
  canvas.drawOrder = drawOrder;
  return canvas;
}

bool Canvas::drawsOnItsOwn() const {
  if (overrideSorting) return true;
  const Transform* parent = transform().parent();
  return parent == nullptr || parent->sceneObject().FindAbove<Canvas>() == nullptr;
}

void Canvas::Collect(const SceneObject& object, std::vector<UiElement*>& out) const {
  if (!object.isActiveInTree()) return;
  // The walk starts at the layer's own object, so without the comparison with this, a layer with
  // overrideSorting would skip itself.
  if (const auto* nested = object.Find<Canvas>(); nested != nullptr && nested != this) {
    // A nested canvas with a layer of its own is drawn with the layers; a
    // disabled one hides what it holds.
    if (nested->overrideSorting || !nested->enabled()) return;
  }
  for (UiElement* e : object.FindAll<UiElement>()) {
    if (e->isLive()) out.push_back(e);
  }
  for (const Transform* child : object.transform().children()) Collect(child->sceneObject(), out);
}

std::vector<UiElement*> Canvas::DrawOrder() {
  std::vector<Canvas*> layers = Engine::current().FindAllInScene<Canvas>();
  std::erase_if(layers, [](const Canvas* c) { return !c->drawsOnItsOwn(); });
  // The sort must be stable, so that layers with equal drawOrder keep the order in which they were
  // found.
  std::stable_sort(layers.begin(), layers.end(),
                   [](const Canvas* a, const Canvas* b) { return a->drawOrder < b->drawOrder; });
  std::vector<UiElement*> out;
  for (const Canvas* layer : layers) layer->Collect(layer->sceneObject(), out);
  return out;
}

}  // namespace engine
