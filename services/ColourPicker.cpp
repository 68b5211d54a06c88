/*
 * Keeps an edit colour in two forms at once, RGBA in colour_ and hue, saturation and value in
 * hsv_, and converts between them. Picks on the square or the bar change hsv_ and derive the
 * colour from it, while SetColor and the hex text go the other way. Both forms must be updated
 * together, because the markers are placed from hsv_ and the hex text is made from colour_.
 */
#include "services/ColourPicker.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace services {

namespace {

// Infinities and NaN become 0. std::clamp alone would let a NaN through to the conversions to int
// further down.
float Clamp01(float x) { return std::isfinite(x) ? std::clamp(x, 0.0F, 1.0F) : 0.0F; }

engine::Color Clamped(engine::Color c) { return {Clamp01(c.r), Clamp01(c.g), Clamp01(c.b), Clamp01(c.a)}; }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Rounds to the nearest step, so a byte read by ParseHex comes back unchanged: "80" is 128 / 255,
// and times 255 that is 128 again.
int Byte(float channel) { return static_cast<int>(std::lround(Clamp01(channel) * 255.0F)); }

}  // namespace

Hsv ColourPicker::ToHsv(engine::Color c) {
  const float hi = std::max({c.r, c.g, c.b});
  const float lo = std::min({c.r, c.g, c.b});
  const float span = hi - lo;
  Hsv out{.h = 0, .s = hi > 0 ? span / hi : 0, .v = hi};
  // A grey has no largest channel to measure a hue from, and the divisions below would be by zero.
  if (span <= 0) return out;
  float h = 0;
  if (hi == c.r) {
    h = (c.g - c.b) / span;
  } else if (hi == c.g) {
    h = 2 + (c.b - c.r) / span;
  } else {
    h = 4 + (c.r - c.g) / span;
  }
  h /= 6;
  // Reds leaning to blue come out negative and wrap round: (1, 0, 0.5) gives -0.5 / 6 = -0.083,
  // stored as 0.917.
  out.h = h < 0 ? h + 1 : h;
  return out;
}

engine::Color ColourPicker::FromHsv(Hsv hsv, float alpha) {
  // A hue of 1 is the same red as 0. Wrapping it keeps the sector within 0..5. Hue 0.25 with full
  // saturation and value gives h = 1.5, sector 1, f = 0.5 and the colour (0.5, 1, 0).
  const float h = Clamp01(hsv.h) >= 1 ? 0 : Clamp01(hsv.h) * 6;
  const float s = Clamp01(hsv.s);
  const float v = Clamp01(hsv.v);
  const int sector = static_cast<int>(h);
  const float f = h - static_cast<float>(sector);
  const float p = v * (1 - s);
  const float q = v * (1 - s * f);
  const float t = v * (1 - s * (1 - f));
  switch (sector) {
    case 0:
      return {v, t, p, alpha};
    case 1:
      return {q, v, p, alpha};
    case 2:
      return {p, v, t, alpha};
    case 3:
      return {p, q, v, alpha};
    case 4:
      return {t, p, v, alpha};
    default:
      return {v, p, q, alpha};
  }
}

void ColourPicker::SetColor(engine::Color colour) {
  colour_ = Clamped(colour);
  const Hsv picked = ToHsv(*colour_);
  // Black keeps the hue and the saturation; a grey keeps the hue.
  if (picked.v > 0) {
    if (picked.s > 0) hsv_.h = picked.h;
    hsv_.s = picked.s;
  }
  hsv_.v = picked.v;
}

void ColourPicker::SetHsv(Hsv hsv) {
  hsv_ = {Clamp01(hsv.h), Clamp01(hsv.s), Clamp01(hsv.v)};
  // alpha() still reads the old colour here, so moving the hue or the value keeps the
  // transparency; the first pick is opaque.
  colour_ = FromHsv(hsv_, alpha());
}

void ColourPicker::SetAlpha(float a) {
  engine::Color c = ColorOr(engine::Color::black());
  c.a = Clamp01(a);
  colour_ = c;
}

void ColourPicker::PickSquare(float x, float y) {
  // Starts from the kept hsv_, not from the colour, so the coordinate the square doesn't show
  // survives even at black or grey.
  Hsv next = hsv_;
  if (mode_ == Mode::HueBar) {
    next.s = x;
    next.v = y;
  } else {
    next.h = x;
    next.s = y;
  }
  SetHsv(next);
}

void ColourPicker::PickBar(float t) {
  Hsv next = hsv_;
  (mode_ == Mode::HueBar ? next.h : next.v) = t;
  SetHsv(next);
}

engine::Vector2 ColourPicker::SquarePoint() const {
  return mode_ == Mode::HueBar ? engine::Vector2{hsv_.s, hsv_.v} : engine::Vector2{hsv_.h, hsv_.s};
}

float ColourPicker::BarPoint() const { return mode_ == Mode::HueBar ? hsv_.h : hsv_.v; }

std::string ColourPicker::FormatHex(engine::Color c) {
  return fmt::format("#{:02X}{:02X}{:02X}{:02X}", Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
}

std::string ColourPicker::HexText() const { return colour_ ? FormatHex(*colour_) : std::string(); }

std::optional<engine::Color> ColourPicker::ParseHex(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return std::nullopt;
  // The text holds a non-blank character by now, so the last one exists too: "  #FF8000 " has
  // first = 2 and last = 8, a length of 7.
  text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
  if (text.starts_with('#')) text.remove_prefix(1);
  if (text.size() != 6 && text.size() != 8) return std::nullopt;
  // The alpha starts at 1, which stays when only six digits are given.
  float channels[4] = {0, 0, 0, 1};
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const int hi = HexDigit(text[i]);
    const int lo = HexDigit(text[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0F;
  }
  return engine::Color{channels[0], channels[1], channels[2], channels[3]};
}

bool ColourPicker::SetHexText(std::string_view text) {
  const std::optional<engine::Color> parsed = ParseHex(text);
  if (!parsed) return false;
  SetColor(*parsed);
  return true;
}

}  // namespace services
