#include "app/window/FontSet.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "services/DataDir.h"

namespace {

// The letters of the game's languages but Japanese: Latin with its accents
// (Portuguese, Spanish, French, German, Italian, Turkish) and Russian's
// Cyrillic; dashes, quotes, bullets, the ellipsis, the euro, arrows and the
// triangles of menus. Japanese comes from the CJK font.
constexpr ImWchar kGlyphRanges[] = {0x0020, 0x017F, 0x0400, 0x045F, 0x2010, 0x2027, 0x20AC,
                                    0x20AC, 0x2190, 0x2193, 0x25B2, 0x25BC, 0};

constexpr const char* kFontDirectories[] = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF",
                                            "/usr/share/fonts/dejavu"};

std::filesystem::path FindFont(const char* file) {
  for (const char* dir : kFontDirectories) {
    std::filesystem::path p = std::filesystem::path(dir) / file;
    std::error_code ec;
    if (std::filesystem::is_regular_file(p, ec)) return p;
  }
  return {};
}

constexpr const char* kCjkFonts[] = {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
                                     "/usr/share/fonts/noto-cjk/NotoSansCJK-Regular.ttc"};

std::filesystem::path FindCjkFont() {
  for (const char* file : kCjkFonts) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) return file;
  }
  return {};
}

// Every letter of the Japanese texts, so only those are baked (the whole
// script would not fit the atlas at the large sizes). Read once per run; the
// atlas reads the ranges until it is built, so they live as long as the run.
const ImVector<ImWchar>& JapaneseLetters() {
  static const ImVector<ImWchar> ranges = [] {
    ImVector<ImWchar> out;
    std::ifstream in(services::DataDir() / "translations" / "ja.json", std::ios::binary);
    if (!in) return out;
    std::ostringstream text;
    text << in.rdbuf();
    ImFontGlyphRangesBuilder builder;
    builder.AddText(text.str().c_str());
    builder.BuildRanges(&out);
    return out;
  }();
  return ranges;
}

}  // namespace

void FontSet::Load() {
  ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
  fallback_ = atlas.AddFontDefault();
  const std::filesystem::path regular = FindFont("DejaVuSans.ttf");
  const std::filesystem::path bold = FindFont("DejaVuSans-Bold.ttf");
  if (regular.empty()) return;
  const std::filesystem::path cjk = FindCjkFont();
  const auto mergeCjk = [&](std::size_t size) {
    if (cjk.empty() || JapaneseLetters().empty()) return;
    ImFontConfig merge;
    merge.MergeMode = true;
    merge.OversampleH = 1;
    merge.OversampleV = 1;
    atlas.AddFontFromFileTTF(cjk.c_str(), kBakedSizes[size], &merge, JapaneseLetters().Data);
  };
  for (std::size_t i = 0; i < kBakedSizes.size(); ++i) {
    // Small sizes sample twice across for crisper letters; large ones need not.
    ImFontConfig config;
    config.OversampleH = kBakedSizes[i] < 30 ? 2 : 1;
    config.OversampleV = 1;
    regular_[i] = atlas.AddFontFromFileTTF(regular.c_str(), kBakedSizes[i], &config, kGlyphRanges);
    mergeCjk(i);
    if (bold.empty()) {
      bold_[i] = regular_[i];
    } else {
      bold_[i] = atlas.AddFontFromFileTTF(bold.c_str(), kBakedSizes[i], &config, kGlyphRanges);
      mergeCjk(i);
    }
  }
  trueType_ = regular_[0] != nullptr;
}

ImFont* FontSet::Pick(float pixels, bool bold) const {
  if (!trueType_) return fallback_;
  const auto& fonts = bold ? bold_ : regular_;
  // Drawing a little smaller than baked stays sharp; much larger blurs.
  for (std::size_t i = 0; i < kBakedSizes.size(); ++i) {
    if (kBakedSizes[i] * 1.15F >= pixels) return fonts[i];
  }
  return fonts.back();
}

std::u32string FontSet::Missing(std::string_view utf8) const {
  std::u32string missing;
  const char* p = utf8.data();
  const char* end = p + utf8.size();
  while (p < end) {
    unsigned int c = 0;
    const int used = ImTextCharFromUtf8(&c, p, end);
    p += used > 0 ? used : 1;
    if (c < 0x20 || c == 0xFFFD) continue;  // line breaks and tabs are laid out, not drawn
    const auto letter = static_cast<ImWchar>(c);
    for (const ImFont* font : {Pick(kBakedSizes[0], false), Pick(kBakedSizes[0], true)}) {
      if (font != nullptr && font->FindGlyphNoFallback(letter) == nullptr &&
          missing.find(static_cast<char32_t>(c)) == std::u32string::npos) {
        missing.push_back(static_cast<char32_t>(c));
      }
    }
  }
  return missing;
}
