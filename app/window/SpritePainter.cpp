/*
 * Chooses a shape from the words in a sprite's name and paints it as plain geometry on an ImGui
 * draw list. The two steps are separate: ShapeOf reads only the name, while Draw takes the shape,
 * rejects boxes and colours that would show nothing, and passes the rest to a helper or straight
 * to the list. The ring, check mark, arrow and plain rectangle have their points rotated about the
 * pivot; the gradients, stripes and disc stay aligned to the box. Nothing is remembered between
 * calls, and later layers cover earlier ones.
 */
#include "app/window/SpritePainter.h"

#include <imgui.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::Color;
using engine::Rect;
using engine::Vector2;

ImU32 ToImColor(Color c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }
// Multiplies the alpha, so a colour that is already translucent gets fainter still; the RGB is
// kept.
Color Faded(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }
// Darkens or brightens the RGB and leaves the alpha alone.
Color Scaled(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// A rotation about the pivot, with the sine and cosine worked out once for all the points of a
// shape. The defaults leave points where they are.
struct Turn {
  Vector2 pivot;
  float cs = 1;
  float sn = 0;
  [[nodiscard]] ImVec2 operator()(float x, float y) const {
    const float dx = x - pivot.x;
    const float dy = y - pivot.y;
    return {pivot.x + dx * cs - dy * sn, pivot.y + dx * sn + dy * cs};
  }
};

void Vignette(ImDrawList& list, Rect r, Color c) {
  // Four bands from the edges inwards, each fading from the colour to clear.
  const float band = std::min(r.width, r.height) * 0.35F;
  const ImU32 edge = ToImColor(c);
  // Keeps the edge's RGB at zero alpha, so the fade changes only in opacity and not in hue.
  const ImU32 clear = ToImColor(Faded(c, 0));
  const float x1 = r.x + r.width;
  const float y1 = r.y + r.height;
  // ImGui takes the corner colours clockwise from the upper left. A band is 35% of the shorter
  // side, 378 pixels in a 1920 by 1080 box, so opposite bands never meet, while neighbouring ones
  // overlap and make the corners denser.
  list.AddRectFilledMultiColor({r.x, r.y}, {x1, r.y + band}, edge, edge, clear, clear);
  list.AddRectFilledMultiColor({r.x, y1 - band}, {x1, y1}, clear, clear, edge, edge);
  list.AddRectFilledMultiColor({r.x, r.y}, {r.x + band, y1}, edge, clear, clear, edge);
  list.AddRectFilledMultiColor({x1 - band, r.y}, {x1, y1}, clear, edge, edge, clear);
}

void Ring(ImDrawList& list, Rect r, Color c, const Turn& turn) {
  const Vector2 centre = r.center();
  const float radius = std::min(r.width, r.height) * 0.4F;
  constexpr int kSteps = 40;
  constexpr float kSweep = 1.5F * engine::kPi;  // three quarters: the gap shows it turning
  std::vector<ImVec2> points;
  // Inclusive, since 40 segments need 41 points. The arc runs from 0 to 270 degrees before the
  // turn is applied.
  for (int i = 0; i <= kSteps; ++i) {
    const float a = kSweep * static_cast<float>(i) / kSteps;
    points.push_back(turn(centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)));
  }
  list.AddPolyline(points.data(), static_cast<int>(points.size()), ToImColor(c), 0, radius * 0.25F);
}

void Background(ImDrawList& list, Rect r, Color c) {
  const ImU32 top = ToImColor(Scaled(c, 0.32F));
  const ImU32 bottom = ToImColor(Scaled(c, 0.1F));
  list.AddRectFilledMultiColor({r.x, r.y}, {r.x + r.width, r.y + r.height}, top, top, bottom, bottom);
  // Speed stripes across the lower right, like kerbs rushing by.
  const ImU32 stripe = ToImColor(Faded(Scaled(c, 0.45F), 0.5F));
  for (int i = 0; i < 4; ++i) {
    // Stripes start 12% of the width apart and are 5% wide, and their tops lean 25% to the right.
    // At a width of 1000 the first spans 450 to 500 at the bottom and 700 to 750 at the top.
    const float x = r.x + r.width * (0.45F + 0.12F * static_cast<float>(i));
    const float w = r.width * 0.05F;
    list.AddQuadFilled({x, r.y + r.height}, {x + w, r.y + r.height}, {x + w + r.width * 0.25F, r.y + r.height * 0.55F},
                       {x + r.width * 0.25F, r.y + r.height * 0.55F}, stripe);
  }
}

// The six corners of the colour wheel, red to red.
constexpr Color kHueStops[7] = {{1, 0, 0, 1}, {1, 1, 0, 1}, {0, 1, 0, 1}, {0, 1, 1, 1},
                                {0, 0, 1, 1}, {1, 0, 1, 1}, {1, 0, 0, 1}};

// Sets the alpha outright, where Faded multiplies it.
Color WithAlpha(Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }

// Every hue along the box, left to right or (downwards) from hue 1 at the
// top to hue 0 at the bottom, as the picker's bar reads them.
void Hues(ImDrawList& list, Rect r, float brightness, float alpha, bool across) {
  // Seven stops give six bands, each blending two neighbours. Downwards the stops are read
  // backwards: the first band goes from stop 6 to 5, red to magenta, and the last from 1 to 0,
  // yellow to red.
  for (int i = 0; i < 6; ++i) {
    const Color a = WithAlpha(Scaled(kHueStops[across ? i : 6 - i], brightness), alpha);
    const Color b = WithAlpha(Scaled(kHueStops[across ? i + 1 : 5 - i], brightness), alpha);
    const float t0 = static_cast<float>(i) / 6;
    const float t1 = static_cast<float>(i + 1) / 6;
    if (across) {
      list.AddRectFilledMultiColor({r.x + r.width * t0, r.y}, {r.x + r.width * t1, r.y + r.height}, ToImColor(a),
                                   ToImColor(b), ToImColor(b), ToImColor(a));
    } else {
      list.AddRectFilledMultiColor({r.x, r.y + r.height * t0}, {r.x + r.width, r.y + r.height * t1}, ToImColor(a),
                                   ToImColor(a), ToImColor(b), ToImColor(b));
    }
  }
}

void PickerSquare(ImDrawList& list, Rect r, Color c, SpriteShape shape) {
  const ImVec2 from{r.x, r.y};
  const ImVec2 to{r.x + r.width, r.y + r.height};
  if (shape == SpriteShape::ShadeSquare) {
    const ImU32 white = ToImColor({1, 1, 1, c.a});
    const ImU32 hue = ToImColor(c);
    list.AddRectFilledMultiColor(from, to, white, hue, hue, white);
    const ImU32 clear = ToImColor({0, 0, 0, 0});
    const ImU32 black = ToImColor({0, 0, 0, c.a});
    // Must come after the white-to-hue layer, which it darkens. For opaque red, the centre is
    // first (1, 0.5, 0.5) and then, under half-opaque black, (0.5, 0.25, 0.25).
    list.AddRectFilledMultiColor(from, to, clear, clear, black, black);
  } else {
    // The colour is the grey of the brightness: hues at full saturation on
    // top, that grey (no saturation) at the bottom.
    Hues(list, r, c.r, c.a, true);
    // Covers the hues more and more towards the bottom: at brightness 1, pure red becomes (1, 0.5,
    // 0.5) halfway down.
    list.AddRectFilledMultiColor(from, to, ToImColor(Faded(c, 0)), ToImColor(Faded(c, 0)), ToImColor(c), ToImColor(c));
  }
}

}  // namespace

// Matches parts of words in any case, and the first test that succeeds wins, so the order of the
// tests is part of the rule.
SpriteShape SpritePainter::ShapeOf(std::string_view sprite) {
  std::string name(sprite);
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  auto has = [&name](const char* word) { return name.find(word) != std::string::npos; };
  if (name.empty()) return SpriteShape::Plain;
  if (has("picker_sv_square")) return SpriteShape::ShadeSquare;
  if (has("picker_hs_square")) return SpriteShape::HueSquare;
  if (has("picker_hue_bar")) return SpriteShape::HueBar;
  if (has("picker_value_bar")) return SpriteShape::ValueBar;
  if (has("vignette")) return SpriteShape::Vignette;
  if (has("spinner") || has("loading_icon")) return SpriteShape::Ring;
  // Must stay ahead of the disc test, because "background" contains "round".
  if (has("background")) return SpriteShape::Background;
  if (has("circle") || has("round") || has("dot")) return SpriteShape::Disc;
  if (has("check") || has("tick")) return SpriteShape::Check;
  if (has("arrow")) return SpriteShape::Arrow;
  return SpriteShape::Plain;
}

void SpritePainter::Draw(ImDrawList& list, SpriteShape shape, Rect box, Color color, Vector2 pivot, float degrees) {
  if (color.a <= 0 || box.width <= 0 || box.height <= 0) return;
  // Window y grows downwards, so a positive angle in Turn would look clockwise; the minus makes it
  // counter-clockwise. At 90 degrees, a point 10 to the right of the pivot lands 10 above it.
  const float a = -degrees * engine::kDeg2Rad;
  const Turn turn{pivot, std::cos(a), std::sin(a)};
  const float x1 = box.x + box.width;
  const float y1 = box.y + box.height;
  switch (shape) {
    case SpriteShape::Vignette:
      Vignette(list, box, color);
      break;
    case SpriteShape::Ring:
      Ring(list, box, color, turn);
      break;
    case SpriteShape::Background:
      Background(list, box, color);
      break;
    case SpriteShape::Disc:
      // The shorter side limits the radius: a 40 by 20 box gets a disc of radius 10.
      list.AddCircleFilled(ImVec2(box.x + box.width / 2, box.y + box.height / 2), std::min(box.width, box.height) / 2,
                           ToImColor(color));
      break;
    case SpriteShape::Check: {
      // In a 100 by 100 box the stroke runs from (15, 55) down to (42, 80) and up to (85, 22), 14
      // thick.
      const ImVec2 points[3] = {turn(box.x + box.width * 0.15F, box.y + box.height * 0.55F),
                                turn(box.x + box.width * 0.42F, box.y + box.height * 0.8F),
                                turn(box.x + box.width * 0.85F, box.y + box.height * 0.22F)};
      list.AddPolyline(points, 3, ToImColor(color), 0, std::min(box.width, box.height) * 0.14F);
      break;
    }
    case SpriteShape::Arrow:
      list.AddTriangleFilled(turn(box.x, box.y), turn(x1, box.y + box.height / 2), turn(box.x, y1), ToImColor(color));
      break;
    case SpriteShape::ShadeSquare:
    case SpriteShape::HueSquare:
      PickerSquare(list, box, color, shape);
      break;
    case SpriteShape::HueBar:
      // Takes only the alpha from the colour; the hues are shown at full brightness whatever its
      // RGB.
      Hues(list, box, 1, color.a, false);
      break;
    case SpriteShape::ValueBar:
      // Black carries the colour's own alpha, so the bar is equally opaque from top to bottom.
      list.AddRectFilledMultiColor({box.x, box.y}, {x1, y1}, ToImColor(color), ToImColor(color),
                                   ToImColor({0, 0, 0, color.a}), ToImColor({0, 0, 0, color.a}));
      break;
    case SpriteShape::Plain:
      // Drawn as a quad because its four corners may be turned off the axes, which an ImGui
      // rectangle cannot follow.
      list.AddQuadFilled(turn(box.x, box.y), turn(x1, box.y), turn(x1, y1), turn(box.x, y1), ToImColor(color));
      break;
  }
}
