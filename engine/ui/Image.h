#pragma once
// A picture on the canvas: a sprite (by name, drawn by the front end) or a
// plain rectangle in its colour, optionally drawn with a material (a blur,
// whose shader values the game sets), optionally filled only in part (a
// gauge).

#include <string>

#include "engine/Material.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image final : public Graphic {
 public:
  std::string sprite;
  Ref<Material> material;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  // Horizontal: 0 fills from the left, 1 from the right. Vertical: 0 from the
  // bottom, 1 from the top.
  int fillOrigin = 0;
  bool preserveAspect = false;

  [[nodiscard]] float fillAmount() const { return fillAmount_; }
  // Clamped to 0..1.
  void setFillAmount(float amount);

  // The part of the canvas rectangle that is drawn: all of it unless the
  // image is filled horizontally or vertically (a radial fill is drawn
  // whole, cut by the front end).
  [[nodiscard]] Rect filledRect() const;

 private:
  float fillAmount_ = 1.0F;
};

}  // namespace engine
