#pragma once
// A text on the canvas. The front end lays it out in its rectangle by the
// alignment; the game only sets what it says and how it looks.

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

class Text final : public Graphic {
 public:
  Text();

  std::string text;
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  FontStyle fontStyle = FontStyle::Normal;

  // Where a line of `lineWidth` × `lineHeight` pixels starts in `box` by the
  // alignment (the front end measures the line with its font).
  [[nodiscard]] static Vector2 AlignedOrigin(Rect box, TextAnchor alignment, float lineWidth, float lineHeight);
};

}  // namespace engine
