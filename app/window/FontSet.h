#pragma once
// The fonts the canvas texts are drawn with: DejaVu Sans (regular and bold)
// baked at a few sizes, the nearest size scaled to each text, with the
// Japanese letters of the game's texts merged in from Noto Sans CJK when it
// is installed. Without the font files the built-in bitmap font is used at
// every size.

#include <array>
#include <string>
#include <string_view>

struct ImFont;

class FontSet {
 public:
  static constexpr std::array<float, 4> kBakedSizes{16, 26, 42, 64};

  // Adds the fonts to the current ImGui context's atlas; before the renderer
  // makes its font texture.
  void Load();

  // The font to draw a text of `pixels` with.
  [[nodiscard]] ImFont* Pick(float pixels, bool bold) const;
  [[nodiscard]] bool hasTrueType() const { return trueType_; }
  // The letters of `utf8` that the fonts would draw as the missing-letter
  // box, each once, in the order met (regular and bold alike); after Load.
  [[nodiscard]] std::u32string Missing(std::string_view utf8) const;

 private:
  std::array<ImFont*, kBakedSizes.size()> regular_{};
  std::array<ImFont*, kBakedSizes.size()> bold_{};
  ImFont* fallback_ = nullptr;
  bool trueType_ = false;
};
