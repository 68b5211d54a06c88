#pragma once
// The cloud save's arithmetic, kept apart from UserProfile so each rule is
// tested as a table: the colour text, which (class, start, layout) each
// element of a track's lap-time arrays stands for, the record names and the
// order of the logout and first-login chains.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Math.h"

class CloudSaveRules {
 public:
  // The nine record names of the backend's per-player data.
  static constexpr std::string_view kProfileData = "ProfileData";
  static constexpr std::string_view kCarData = "CarData";
  static constexpr std::string_view kMapData = "MapData";
  static constexpr std::string_view kCustomizationData = "CustomizationData";
  static constexpr std::string_view kWheelData = "WheelData";
  static constexpr std::string_view kColorData = "ColorData";
  static constexpr std::string_view kLapTimeData = "LapTimeData";
  static constexpr std::string_view kMoneyData = "MoneyData";
  static constexpr std::string_view kConquistaData = "ConquistaData";
  static constexpr std::array<std::string_view, 9> kRecordNames{kProfileData,       kCarData,   kMapData,
                                                                kCustomizationData, kWheelData, kColorData,
                                                                kLapTimeData,       kMoneyData, kConquistaData};

  // The colour of a key never stored, as text; it is never applied.
  static constexpr std::string_view kUnsetColorText = "RGBA(0.000, 0.000, 0.000, 0.000)";

  // "RGBA(r, g, b, a)", each channel with three decimals and a point,
  // whatever the player's language.
  [[nodiscard]] static std::string ColorText(engine::Color color);

  enum class ColorReading { kColor, kTooFewParts, kNotNumbers };
  struct ReadColor {
    ColorReading reading = ColorReading::kColor;
    engine::Color color = engine::Color::black();
  };
  // Reads a colour text: every "RGBA(" and ")" removed, split at commas,
  // the first four parts as channels (blanks around them allowed). Fewer
  // than four parts: kTooFewParts with opaque black; a part that is not a
  // finite number: kNotNumbers.
  [[nodiscard]] static ReadColor ReadColorText(std::string_view text);

  // What one element of a track's lap-time arrays stands for.
  struct LapSlot {
    int classIndex = 0;  // into the class letters D, C, B, A, S
    int idSpaw = 1;
    int idTracado = 0;
    friend bool operator==(const LapSlot&, const LapSlot&) = default;
  };
  // Element i of arrays of n elements on a track with three layouts (or
  // one); on the track with the separate start, the start-1 half of layout
  // 3 is start 3.
  [[nodiscard]] static LapSlot LapTimeSlot(int i, int n, bool threeLayouts, std::string_view trackKey);
  // The lap-time arrays' length that gives every class its slot.
  [[nodiscard]] static int LapTimeLength(bool threeLayouts) { return threeLayouts ? 30 : 10; }

  // The logout chain: the record uploaded after `stored` was confirmed;
  // none after the achievements (the chain ends) and after the wallet (it
  // continues nothing).
  [[nodiscard]] static std::optional<std::string_view> NextLogoutUpload(std::string_view stored);
  // The first-login chain: the record downloaded after `key`; none after
  // the achievements, the last one.
  [[nodiscard]] static std::optional<std::string_view> NextDownload(std::string_view key);
  [[nodiscard]] static bool IsRecordName(std::string_view key);
};
