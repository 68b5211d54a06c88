/*
 * Keeps the fill amount, ignoring NaN, and cuts the drawn rectangle to it for horizontal and
 * vertical fills.
 */
#include "engine/ui/Image.h"

#include <cmath>

namespace engine {

void Image::setFillAmount(float amount) {
  if (std::isnan(amount)) return;
  fillAmount_ = Clamp01(amount);
}

Rect Image::filledRect() const {
  Rect r = canvasRect();
  if (type != ImageType::Filled) return r;
  if (fillMethod == FillMethod::Horizontal) {
    const float w = r.width * fillAmount_;
    // At 0.25 of a width of 200, x moves by 150, keeping the right edge.
    if (fillOrigin == 1) r.x += r.width - w;
    r.width = w;
  } else if (fillMethod == FillMethod::Vertical) {
    const float h = r.height * fillAmount_;
    if (fillOrigin == 0) r.y += r.height - h;  // the canvas's y grows downwards
    r.height = h;
  }
  return r;
}

}  // namespace engine
