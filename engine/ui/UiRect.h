#pragma once
// Where a UI element sits on the 1920×1080 canvas. It works through the
// object's Transform: the transform's local position is the element's pivot
// point relative to the parent's pivot point, in canvas pixels (y grows
// downwards), and the transform's scale scales the element around its pivot
// (children with it). So code that moves a control by its transform (dragging
// it, scaling it) moves what is drawn and what the pointer hits.
//
// rect() is the element's rectangle relative to the top-left corner of its
// parent's rectangle (or of the parent object's pivot when the parent has no
// UiRect), before scaling; canvasRect() is where it ends up on the
// canvas. Rotation is not applied to the rectangle (a spinner only turns its
// picture, drawn from the transform's angle).

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class UiRect final : public Component {
 public:
  // A new object under `parent` whose rectangle is `rect` inside the parent's.
  static UiRect& Create(std::string name, Transform* parent, Rect rect, Vector2 pivot = {0.5F, 0.5F});
  // The object's UiRect, added when it has none.
  static UiRect& Of(SceneObject& object);

  [[nodiscard]] Vector2 size() const { return size_; }
  // Keeps the pivot where it is; a negative side counts as 0.
  void setSize(Vector2 size);
  // (0, 0) top left, (1, 1) bottom right, (0.5, 0.5) the centre.
  [[nodiscard]] Vector2 pivot() const { return pivot_; }
  // Keeps the rectangle where it is.
  void setPivot(Vector2 pivot);

  [[nodiscard]] Rect rect() const;
  void setRect(Rect rect);

  [[nodiscard]] Rect canvasRect() const;
  // The pivot on the canvas.
  [[nodiscard]] Vector2 canvasPosition() const;
  void setCanvasPosition(Vector2 position);

 private:
  // The parent's top-left corner in the parent's own coordinates.
  [[nodiscard]] Vector2 parentOrigin() const;

  Vector2 size_{100.0F, 100.0F};
  Vector2 pivot_{0.5F, 0.5F};
};

}  // namespace engine
