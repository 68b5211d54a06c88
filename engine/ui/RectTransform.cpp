/*
 * Converts between rectangles measured from the parent's top-left corner and the transform's
 * pivot-to-pivot position. Only size and pivot are stored here; the place is read from the
 * transform each time, so rect() and setRect() undo each other through the same parentOrigin().
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/Transform.h"

namespace engine {

RectTransform& RectTransform::Create(std::string name, Transform* parent, Rect rect, Vector2 pivot) {
  GameObject& object = GameObject::Create(std::move(name), parent);
  RectTransform& rt = object.AddComponent<RectTransform>();
  rt.pivot_ = pivot;
  rt.setRect(rect);
  return rt;
}

RectTransform& RectTransform::Of(GameObject& object) {
  if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
  return object.AddComponent<RectTransform>();
}

Vector2 RectTransform::parentOrigin() const {
  const Transform* parent = transform().parent();
  if (parent == nullptr) return {};
  const auto* prt = parent->gameObject().GetComponent<RectTransform>();
  if (prt == nullptr) return {};
  // A 200×100 parent with a centred pivot gives (-100, -50).
  return {-prt->pivot_.x * prt->size_.x, -prt->pivot_.y * prt->size_.y};
}

void RectTransform::setSize(Vector2 size) { size_ = {std::max(0.0F, size.x), std::max(0.0F, size.y)}; }

void RectTransform::setPivot(Vector2 pivot) {
  // Taken with the old pivot; setRect then moves the local position so that the same rectangle
  // results from the new one.
  const Rect keep = rect();
  pivot_ = pivot;
  setRect(keep);
}

Rect RectTransform::rect() const {
  const Vector2 origin = parentOrigin();
  const Vector3& p = transform().localPosition;
  return {p.x - pivot_.x * size_.x - origin.x, p.y - pivot_.y * size_.y - origin.y, size_.x, size_.y};
}

void RectTransform::setRect(Rect rect) {
  // The size goes first because the position below uses it. In that 200×100 parent, a centred
  // 40×20 rectangle at (10, 20) gets the local position (-70, -20).
  setSize({rect.width, rect.height});
  const Vector2 origin = parentOrigin();
  Vector3& p = transform().localPosition;
  p.x = origin.x + rect.x + pivot_.x * size_.x;
  p.y = origin.y + rect.y + pivot_.y * size_.y;
}

Rect RectTransform::canvasRect() const {
  const Vector3 p = transform().position();
  const Vector3 s = transform().lossyScale();
  const float w = size_.x * s.x;
  const float h = size_.y * s.y;
  Rect r{p.x - pivot_.x * w, p.y - pivot_.y * h, w, h};
  // A mirrored element (negative scale) still covers a proper rectangle.
  if (r.width < 0) {
    // A left edge of 100 with width -40 becomes 60 with width 40.
    r.x += r.width;
    r.width = -r.width;
  }
  if (r.height < 0) {
    r.y += r.height;
    r.height = -r.height;
  }
  return r;
}

Vector2 RectTransform::canvasPosition() const {
  const Vector3 p = transform().position();
  return {p.x, p.y};
}

void RectTransform::setCanvasPosition(Vector2 position) {
  const Vector3 p = transform().position();
  transform().setPosition({position.x, position.y, p.z});
}

}  // namespace engine
