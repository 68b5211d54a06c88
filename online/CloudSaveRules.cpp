/*
 * Turns colours into text and back, maps lap-time indexes to slots and walks the record order, all
 * without keeping state. Both chains come from kRecordNames through NextRecord, so reordering that
 * array changes the downloads and the logout uploads alike. Bad colour text is reported through a
 * reading code, an unknown record name through an empty optional.
 */
#include "online/CloudSaveRules.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "online/StringExtensions.h"
#include "racing/RaceIds.h"

namespace {

// The loop runs one step past the last character so that the final part is pushed too: "a,,b"
// gives three parts, the middle one empty, and an empty text gives one empty part. The parts are
// views into text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == separator) {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

// The piece must not be empty: find would keep matching while erase removed nothing, and the loop
// would not end.
std::string WithoutAll(std::string text, std::string_view piece) {
  for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at)) {
    text.erase(at, piece.size());
  }
  return text;
}

// The record after `key` in the records' order, passing over `skipped`;
// none after the last, for a name that is no record, or for `skipped`.
std::optional<std::string_view> NextRecord(std::string_view key, std::string_view skipped = {}) {
  const auto& order = CloudSaveRules::kRecordNames;
  auto at = std::find(order.begin(), order.end(), key);
  if (at == order.end() || key == skipped) return std::nullopt;
  for (++at; at != order.end(); ++at) {
    if (*at != skipped) return *at;
  }
  return std::nullopt;
}

}  // namespace

std::string CloudSaveRules::ColorText(engine::Color color) {
  return "RGBA(" + RaceIds::FormatF3(color.r) + ", " + RaceIds::FormatF3(color.g) + ", " + RaceIds::FormatF3(color.b) +
         ", " + RaceIds::FormatF3(color.a) + ")";
}

CloudSaveRules::ReadColor CloudSaveRules::ReadColorText(std::string_view text) {
  // A named string, because the parts below are views into it.
  const std::string bare = WithoutAll(WithoutAll(std::string(text), "RGBA("), ")");
  const std::vector<std::string_view> parts = Split(bare, ',');
  if (parts.size() < 4) return {.reading = ColorReading::kTooFewParts, .color = engine::Color::black()};
  float channel[4] = {};
  for (std::size_t i = 0; i < 4; ++i) {
    // A value no float is tells "not a number" apart from any real channel.
    constexpr float kNone = -1e30F;
    channel[i] = StringExtensions::ToFloat(parts[i], kNone);
    if (channel[i] == kNone) return {.reading = ColorReading::kNotNumbers, .color = engine::Color::black()};
  }
  return {.reading = ColorReading::kColor, .color = {channel[0], channel[1], channel[2], channel[3]}};
}

CloudSaveRules::LapSlot CloudSaveRules::LapTimeSlot(int i, int n, bool threeLayouts, std::string_view trackKey) {
  if (threeLayouts) {
    // c is the number of classes per start; the lower clamp keeps a short array from causing a
    // division by zero. With n = 30 it is 5, so i = 27 gives k = 2 and m = 7: class index 2, start
    // 2, layout 3.
    const int c = std::clamp(n / 6, 1, 5);
    const int k = i / (2 * c);
    const int m = i - 2 * c * k;
    const int layout = k + 1;
    int start = m < c ? 1 : 2;
    if (trackKey == RaceIds::kSeparateStartTrack && layout == 3 && start == 1) start = RaceIds::kSeparateStart;
    return {.classIndex = m % c, .idSpaw = start, .idTracado = layout};
  }
  // With n = 10, c is 5, so i = 7 gives class index 2 and start 2; layout 0 stands for a track
  // with a single layout.
  const int c = std::clamp(n / 2, 1, 5);
  return {.classIndex = i % c, .idSpaw = i < c ? 1 : 2, .idTracado = 0};
}

// After LapTimeData comes ConquistaData, because MoneyData between them is passed over.
std::optional<std::string_view> CloudSaveRules::NextLogoutUpload(std::string_view stored) {
  // The wallet goes up beside each record, so it has no step of its own.
  return NextRecord(stored, kMoneyData);
}

std::optional<std::string_view> CloudSaveRules::NextDownload(std::string_view key) { return NextRecord(key); }

bool CloudSaveRules::IsRecordName(std::string_view key) {
  return std::find(kRecordNames.begin(), kRecordNames.end(), key) != kRecordNames.end();
}
