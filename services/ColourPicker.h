#pragma once
// The colour picker's machinery: one edit colour, kept with the hue and
// saturation it was picked at (a grey or a black has no hue of its own, so
// dragging the value back up must not lose the hue the player chose), and
// the ways a player moves it: a point on the picking square, a point on the
// picking bar, the alpha, or a hex text.
//
// Two picking modes share the square and the bar:
//   HueBar    the bar picks the hue; the square saturation (across) and value (up)
//   ValueBar  the bar picks the value; the square hue (across) and saturation (up)
//
// There is no edit colour until one is set; a picker panel sets it when it is
// shown with something to paint.

#include <optional>
#include <string>
#include <string_view>

#include "engine/Math.h"

namespace services {

struct Hsv {
  float h = 0;  // 0..1, a full turn
  float s = 0;  // 0..1
  float v = 0;  // 0..1
  friend constexpr bool operator==(Hsv, Hsv) = default;
};

class ColourPicker {
 public:
  enum class Mode { HueBar = 0, ValueBar = 1 };

  [[nodiscard]] bool hasColor() const { return colour_.has_value(); }
  // The edit colour; `fallback` while there is none.
  [[nodiscard]] engine::Color ColorOr(engine::Color fallback) const { return colour_.value_or(fallback); }
  [[nodiscard]] const std::optional<engine::Color>& color() const { return colour_; }
  [[nodiscard]] Hsv hsv() const { return hsv_; }
  [[nodiscard]] Mode mode() const { return mode_; }

  // Takes `colour` (each channel clamped to 0..1) as the edit colour. Its hue
  // and saturation replace the kept ones only where the colour has them.
  void SetColor(engine::Color colour);
  void SetHsv(Hsv hsv);
  void SetAlpha(float alpha);
  void SetMode(Mode mode) { mode_ = mode; }

  // A point on the square or the bar, each axis 0..1 (clamped); the square's
  // y grows upwards. Without an edit colour they start from opaque black.
  void PickSquare(float x, float y);
  void PickBar(float t);
  // Where the edit colour sits on the square and the bar, for the markers.
  [[nodiscard]] engine::Vector2 SquarePoint() const;
  [[nodiscard]] float BarPoint() const;

  // "#RRGGBBAA" of the edit colour, empty without one.
  [[nodiscard]] std::string HexText() const;
  // Takes a hex text: 6 (opaque) or 8 digits, with or without a leading '#'
  // and blanks around it. Anything else is refused and the colour stays; the
  // result says whether the text was taken.
  bool SetHexText(std::string_view text);

  [[nodiscard]] static Hsv ToHsv(engine::Color colour);
  [[nodiscard]] static engine::Color FromHsv(Hsv hsv, float alpha);
  [[nodiscard]] static std::optional<engine::Color> ParseHex(std::string_view text);
  [[nodiscard]] static std::string FormatHex(engine::Color colour);

 private:
  [[nodiscard]] float alpha() const { return colour_ ? colour_->a : 1.0F; }

  std::optional<engine::Color> colour_;
  Hsv hsv_;
  Mode mode_ = Mode::HueBar;
};

}  // namespace services
