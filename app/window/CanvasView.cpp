/*
 * Fits the canvas into the window with one scale and one offset, set at construction and then
 * applied forwards or backwards.
 */
#include "app/window/CanvasView.h"

#include <algorithm>

#include "engine/ui/Canvas.h"

CanvasView::CanvasView(float windowWidth, float windowHeight) {
  using engine::Canvas;
  scale_ = std::max(0.0F, std::min(windowWidth / Canvas::kWidth, windowHeight / Canvas::kHeight));
  // In a 1920×1200 window the scale is min(1, 1.11) = 1 and the offset (0, 60).
  offset_ = {(windowWidth - Canvas::kWidth * scale_) / 2, (windowHeight - Canvas::kHeight * scale_) / 2};
}

engine::Vector2 CanvasView::ToWindow(engine::Vector2 canvasPoint) const { return offset_ + canvasPoint * scale_; }

engine::Rect CanvasView::ToWindow(engine::Rect canvasRect) const {
  const engine::Vector2 corner = ToWindow(engine::Vector2{canvasRect.x, canvasRect.y});
  return {corner.x, corner.y, canvasRect.width * scale_, canvasRect.height * scale_};
}

engine::Vector2 CanvasView::ToCanvas(engine::Vector2 windowPoint) const {
  // A window without area has scale 0, which cannot be divided by.
  if (scale_ <= 0) return {};
  return (windowPoint - offset_) * (1.0F / scale_);
}
