#include "engine/ui/Text.h"

namespace engine {

// Dark grey reads on the light panels every screen starts from.
Text::Text() { color = {0.2F, 0.2F, 0.2F, 1.0F}; }

Vector2 Text::AlignedOrigin(Rect box, TextAnchor alignment, float lineWidth, float lineHeight) {
  // The anchors run row by row: upper, middle, lower; left, centre, right.
  const int index = static_cast<int>(alignment);
  const int row = index / 3;
  const int column = index % 3;
  const float across = static_cast<float>(column) * 0.5F;
  const float down = static_cast<float>(row) * 0.5F;
  return {box.x + (box.width - lineWidth) * across, box.y + (box.height - lineHeight) * down};
}

}  // namespace engine
