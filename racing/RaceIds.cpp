#include "racing/RaceIds.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// The three-layout circuits whose three layouts are each driven from the
// shared grids 1 and 2.
constexpr std::array<std::string_view, 3> kPlainThreeLayoutTracks{"barueri", "joaopessoa", "registro"};

bool IsPlainThreeLayout(std::string_view trackKey) {
  return std::find(kPlainThreeLayoutTracks.begin(), kPlainThreeLayoutTracks.end(), trackKey) !=
         kPlainThreeLayoutTracks.end();
}

std::optional<char> LayoutLetter(int idTracado) {
  if (idTracado < 1 || idTracado > 3) return std::nullopt;
  return static_cast<char>('A' + (idTracado - 1));
}

std::optional<std::string_view> Direction(int idSpaw) {
  if (idSpaw == 1) return "Original";
  if (idSpaw == 2) return "Invertido";
  return std::nullopt;
}

std::string BoardName(std::string_view trackKey, char layoutLetter, std::string_view direction) {
  std::string name(trackKey);
  name += layoutLetter;
  name += direction;
  return name;
}

}  // namespace

bool RaceIds::IsTrackKey(std::string_view trackKey) {
  return std::find(kTrackKeys.begin(), kTrackKeys.end(), trackKey) != kTrackKeys.end();
}

int RaceIds::LayoutCount(std::string_view trackKey) {
  if (!IsTrackKey(trackKey)) return 0;
  return IsPlainThreeLayout(trackKey) || trackKey == kSeparateStartTrack ? 3 : 1;
}

std::vector<RacePair> RaceIds::Pairs(std::string_view trackKey) {
  switch (LayoutCount(trackKey)) {
    case 3: {
      const int originalStartOfC = trackKey == kSeparateStartTrack ? kSeparateStart : 1;
      return {{1, 1}, {1, 2}, {originalStartOfC, 3}, {2, 1}, {2, 2}, {2, 3}};
    }
    case 1:
      return {{1, 0}, {2, 0}};
    default:
      return {};
  }
}

std::string RaceIds::BestTimeKey(std::string_view prefix, std::string_view trackKey, std::string_view classLetter,
                                 int idSpaw, int idTracado) {
  std::string key;
  key.reserve(prefix.size() + trackKey.size() + classLetter.size() + 8);
  key += prefix;
  key += trackKey;
  key += classLetter;
  key += std::to_string(idSpaw);
  key += std::to_string(idTracado);
  return key;
}

std::optional<std::string> RaceIds::LeaderboardBaseName(std::string_view trackKey, int idSpaw, int idTracado) {
  if (trackKey == kSeparateStartTrack) {
    // Grid 3 only ever drives layout C; start 1 has no grid on layout C.
    if (idSpaw == kSeparateStart) return BoardName(trackKey, 'C', "Original");
    if (idSpaw == 1 && idTracado == 3) return std::nullopt;
  } else if (LayoutCount(trackKey) == 1) {
    // A single layout is always board letter A, whatever layout number came along.
    idTracado = 1;
  } else if (!IsPlainThreeLayout(trackKey)) {
    return std::nullopt;
  }
  const auto letter = LayoutLetter(idTracado);
  const auto direction = Direction(idSpaw);
  if (!letter || !direction) return std::nullopt;
  return BoardName(trackKey, *letter, *direction);
}

std::string RaceIds::ClassBoardName(std::string_view baseName, std::string_view classLetter) {
  std::string name(baseName);
  name += "Classe";
  name += classLetter;
  return name;
}

std::string RaceIds::FormatF3(float value) {
  if (!std::isfinite(value)) return fmt::format("{}", value);
  // Every float times 1000 is exact in a double below 2^53, so rounding the
  // product rounds the float's true value: ties go away from zero, as the
  // shown and stored times always have.
  const double thousandths = std::round(static_cast<double>(value) * 1000.0);
  if (std::fabs(thousandths) >= 9.0e15) return fmt::format("{:.3f}", static_cast<double>(value));
  const auto whole = static_cast<std::int64_t>(thousandths);
  const std::int64_t magnitude = whole < 0 ? -whole : whole;
  return fmt::format("{}{}.{:03d}", whole < 0 ? "-" : "", magnitude / 1000, magnitude % 1000);
}

std::string RaceIds::FormatInteger(int value) { return std::to_string(value); }
