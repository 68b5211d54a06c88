#include "engine/ui/Text.h"

namespace engine {

// Dark grey reads on the light panels every screen starts from.
Text::Text() { color = {0.2F, 0.2F, 0.2F, 1.0F}; }

Vector2 Text::AlignedOrigin(Rect box, TextAnchor alignment, float lineWidth, float lineHeight) {
  const int index = static_cast<int>(alignment);
  const float column = static_cast<float>(index % 3) * 0.5F;  // 0 left, 0.5 centre, 1 right
  const float row = static_cast<float>(index / 3) * 0.5F;     // 0 upper, 0.5 middle, 1 lower
  return {box.x + (box.width - lineWidth) * column, box.y + (box.height - lineHeight) * row};
}

}  // namespace engine
