#pragma once
// The game ships no picture files: an image that names a sprite is drawn as
// the shape its name says, in the image's colour, so the screens read as
// they should. By words in the name:
//   vignette            dark edges fading to clear in the middle
//   spinner, loading_icon  a ring with a gap, turning with its transform
//   background          a lit-from-above gradient with a few racing stripes
//   circle, round, dot  a disc
//   check, tick         a check mark
//   arrow               a triangle pointing right, turned by the transform
//   picker_sv_square    a colour picker's square: white to the colour across,
//                       clear to black down (saturation by value)
//   picker_hs_square    the other square: the hues across at the colour's
//                       brightness, greying to the colour down
//   picker_hue_bar      every hue, top to bottom (red at both ends)
//   picker_value_bar    the colour at the top, black at the bottom
// Any other sprite is a plain rectangle.

#include <string_view>

#include "engine/Math.h"

struct ImDrawList;

enum class SpriteShape {
  Plain,
  Vignette,
  Ring,
  Background,
  Disc,
  Check,
  Arrow,
  ShadeSquare,
  HueSquare,
  HueBar,
  ValueBar
};

class SpritePainter {
 public:
  [[nodiscard]] static SpriteShape ShapeOf(std::string_view sprite);

  // Draws `shape` filling `box` (window pixels) in `color`, turned by
  // `degrees` counter-clockwise round `pivot`.
  static void Draw(ImDrawList& list, SpriteShape shape, engine::Rect box, engine::Color color, engine::Vector2 pivot,
                   float degrees);
};
