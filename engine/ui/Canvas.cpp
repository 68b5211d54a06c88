/*
 * Creates root canvases and flattens the visible UI into one list, back to front. DrawOrder sorts
 * the canvases that form their own layer, and Collect walks each one depth first. drawsOnItsOwn
 * and the nested check in Collect must agree, or elements would be listed twice or not at all.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiElement.h"

namespace engine {

Canvas& Canvas::Create(std::string name, int sortingOrder) {
  RectTransform& rt = RectTransform::Create(std::move(name), nullptr, {0, 0, kWidth, kHeight}, {0, 0});
  Canvas& canvas = rt.gameObject().AddComponent<Canvas>();
  canvas.sortingOrder = sortingOrder;
  return canvas;
}

bool Canvas::drawsOnItsOwn() const {
  if (overrideSorting) return true;
  const Transform* parent = transform().parent();
  // The search starts at the parent so that it cannot find this canvas itself.
  return parent == nullptr || parent->gameObject().GetComponentInParent<Canvas>() == nullptr;
}

void Canvas::Collect(const GameObject& object, std::vector<UiElement*>& out) const {
  if (!object.activeInHierarchy()) return;
  // Excluding this lets a layer with overrideSorting collect its own root object.
  if (const auto* nested = object.GetComponent<Canvas>(); nested != nullptr && nested != this) {
    // A nested canvas with a layer of its own is drawn with the layers; a
    // disabled one hides what it holds.
    if (nested->overrideSorting || !nested->enabled()) return;
  }
  for (UiElement* e : object.GetComponents<UiElement>()) {
    if (e->isActiveAndEnabled()) out.push_back(e);
  }
  for (const Transform* child : object.transform().children()) Collect(child->gameObject(), out);
}

std::vector<UiElement*> Canvas::DrawOrder() {
  std::vector<Canvas*> layers = Engine::current().FindObjectsOfType<Canvas>();
  std::erase_if(layers, [](const Canvas* c) { return !c->drawsOnItsOwn(); });
  // Stability keeps canvases of equal sortingOrder in the order they were found.
  std::stable_sort(layers.begin(), layers.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  std::vector<UiElement*> out;
  for (const Canvas* layer : layers) layer->Collect(layer->gameObject(), out);
  return out;
}

}  // namespace engine
