#pragma once
// Where the 1920×1080 canvas lies in the window: scaled by one factor to fit
// (so texts keep their shape) and centred, with bars on the sides that do not
// fit. Converts both ways, for drawing and for the pointer.

#include "engine/Math.h"

class CanvasView {
 public:
  CanvasView() = default;
  CanvasView(float windowWidth, float windowHeight);

  [[nodiscard]] float scale() const { return scale_; }
  [[nodiscard]] engine::Vector2 offset() const { return offset_; }

  [[nodiscard]] engine::Vector2 ToWindow(engine::Vector2 canvasPoint) const;
  [[nodiscard]] engine::Rect ToWindow(engine::Rect canvasRect) const;
  [[nodiscard]] engine::Vector2 ToCanvas(engine::Vector2 windowPoint) const;

 private:
  float scale_ = 1;
  engine::Vector2 offset_;
};
