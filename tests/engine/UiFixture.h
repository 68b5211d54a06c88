#pragma once
// A fresh engine with one empty canvas, and short ways to put controls on it.

#include <gmock/gmock.h>

#include <cmath>
#include <ostream>
#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/UiRect.h"
#include "tests/engine/EngineFixture.h"

namespace engine {
// Readable rectangles in failure messages.
inline void PrintTo(Rect r, std::ostream* os) {
  *os << "{" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << "}";
}
}  // namespace engine

namespace engine::testing {

// A rectangle equal to `expected` to within a thousandth of a pixel.
MATCHER_P(RectNear, expected, "") {
  const Rect e = expected;
  return std::abs(arg.x - e.x) < 1e-3F && std::abs(arg.y - e.y) < 1e-3F && std::abs(arg.width - e.width) < 1e-3F &&
         std::abs(arg.height - e.height) < 1e-3F;
}

class UiTest : public EngineTest {
 public:
  UiTest() : canvas(Canvas::Create("Canvas")) {}

  // A control with a background image at `rect` (canvas pixels) under `parent`.
  template <class Control>
  Control& Add(std::string name, Rect rect, Transform* parent = nullptr) {
    UiRect& rt = UiRect::Create(std::move(name), parent != nullptr ? parent : &canvas.transform(), rect);
    rt.sceneObject().Add<Image>();
    return rt.sceneObject().template Add<Control>();
  }

  PointerRouter& events() { return PointerRouter::current(); }

  Canvas& canvas;
};

}  // namespace engine::testing
