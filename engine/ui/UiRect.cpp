/*
 * Maps between an element's rectangle and its Transform, which holds the position of the pivot
 * while this class holds size and pivot. rect and setRect are inverses relative to the parent's
 * top-left corner; canvasRect uses world position and scale instead.
 */
#include "engine/ui/UiRect.h"

#include <algorithm>
#include <cmath>

#include "engine/Transform.h"

namespace engine {

UiRect& UiRect::Create(std::string name, Transform* parent, Rect rect, Vector2 pivot) {
  SceneObject& object = SceneObject::Create(std::move(name), parent);
  UiRect& rt = object.Add<UiRect>();
  // Must precede setRect, which derives the transform's position from the pivot.
  rt.pivot_ = pivot;
  rt.setRect(rect);
  return rt;
}

UiRect& UiRect::Of(SceneObject& object) {
  if (auto* rt = object.Find<UiRect>()) return *rt;
  return object.Add<UiRect>();
}

Vector2 UiRect::parentOrigin() const {
  const Transform* parent = transform().parent();
  if (parent == nullptr) return {};
  const auto* prt = parent->sceneObject().Find<UiRect>();
  if (prt == nullptr) return {};
  // A 200 by 100 parent with a centred pivot has its corner at (-100, -50).
  return {-prt->pivot_.x * prt->size_.x, -prt->pivot_.y * prt->size_.y};
}

void UiRect::setSize(Vector2 size) { size_ = {std::max(0.0F, size.x), std::max(0.0F, size.y)}; }

void UiRect::setPivot(Vector2 pivot) {
  // Read before pivot_ changes; setRect then shifts the transform so that the rectangle stays put.
  const Rect keep = rect();
  pivot_ = pivot;
  setRect(keep);
}

Rect UiRect::rect() const {
  const Vector2 origin = parentOrigin();
  const Vector3& p = transform().localPosition;
  return {p.x - pivot_.x * size_.x - origin.x, p.y - pivot_.y * size_.y - origin.y, size_.x, size_.y};
}

void UiRect::setRect(Rect rect) {
  // Sets size_ first because the position below uses the clamped size. For x 10, width 20, a
  // centred pivot and a parent origin of -100, p.x becomes -100 + 10 + 10 = -80.
  setSize({rect.width, rect.height});
  const Vector2 origin = parentOrigin();
  Vector3& p = transform().localPosition;
  p.x = origin.x + rect.x + pivot_.x * size_.x;
  p.y = origin.y + rect.y + pivot_.y * size_.y;
}

Rect UiRect::canvasRect() const {
  const Vector3 p = transform().position();
  const Vector3 s = transform().worldScale();
  const float w = size_.x * s.x;
  const float h = size_.y * s.y;
  Rect r{p.x - pivot_.x * w, p.y - pivot_.y * h, w, h};
  // A mirrored element (negative scale) still covers a proper rectangle.
  if (r.width < 0) {
    // An x of 50 with width -20 becomes x 30 with width 20.
    r.x += r.width;
    r.width = -r.width;
  }
  if (r.height < 0) {
    r.y += r.height;
    r.height = -r.height;
  }
  return r;
}

Vector2 UiRect::canvasPosition() const {
  const Vector3 p = transform().position();
  return {p.x, p.y};
}

void UiRect::setCanvasPosition(Vector2 position) {
  const Vector3 p = transform().position();
  // Keeps the current depth, as only x and y are given.
  transform().setPosition({position.x, position.y, p.z});
}

}  // namespace engine
