/*
 * Turns booleans, float arrays and colours into the integers and strings the preference store
 * holds. A colour travels as a float array, and both share one encoder and decoder; the getters
 * add the check for an absent key and the error report for unreadable text.
 */
#include "kit/PrefsExtension.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "kit/Base64.h"

namespace {

constexpr std::size_t kFloatBytes = 4;

engine::Prefs& Store() { return engine::Engine::current().prefs(); }

void ReportUnreadable(std::string_view key, std::string_view what) {
  engine::Log::Error("[PrefsExtension] The value under \"" + std::string(key) + "\" is not " + std::string(what) +
                     "; it reads as empty.");
}

}  // namespace

void PrefsExtension::SetBool(std::string_view key, bool value) { Store().SetInt(key, value ? 1 : 0); }

bool PrefsExtension::GetBool(std::string_view key, bool defaultValue) {
  return Store().GetInt(key, defaultValue ? 1 : 0) != 0;
}

std::string PrefsExtension::EncodeFloatArray(std::span<const float> values) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(1 + values.size() * kFloatBytes);
  bytes.push_back(kFloatArrayMarker);
  for (const float v : values) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    // Shifting fixes the byte order whatever the machine's own: 1.0F has the bits 0x3F800000 and
    // is stored as 00 00 80 3F.
    for (std::size_t b = 0; b < kFloatBytes; ++b) bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * b)));
  }
  return EncodeBase64(bytes);
}

std::optional<std::vector<float>> PrefsExtension::DecodeFloatArray(std::string_view text) {
  const auto bytes = DecodeBase64(text);
  // The emptiness test must come before the marker is read. The marker alone decodes to an empty
  // array, 17 bytes give (17 − 1) / 4 = 4 floats, and 16 bytes are refused because 15 is not a
  // multiple of 4.
  if (!bytes || bytes->empty() || (*bytes)[0] != kFloatArrayMarker || (bytes->size() - 1) % kFloatBytes != 0) {
    return std::nullopt;
  }
  std::vector<float> values((bytes->size() - 1) / kFloatBytes);
  for (std::size_t i = 0; i < values.size(); ++i) {
    std::uint32_t bits = 0;
    for (std::size_t b = 0; b < kFloatBytes; ++b) bits |= std::uint32_t{(*bytes)[1 + i * kFloatBytes + b]} << (8 * b);
    // Copying the bits rather than converting the number brings back the exact float, NaN
    // included.
    std::memcpy(&values[i], &bits, sizeof bits);
  }
  return values;
}

void PrefsExtension::SetFloatArray(std::string_view key, std::span<const float> values) {
  Store().SetString(key, EncodeFloatArray(values));
}

std::vector<float> PrefsExtension::GetFloatArray(std::string_view key) {
  engine::Prefs& prefs = Store();
  if (!prefs.HasKey(key)) return {};
  // A key of another type reads as "" here, which is no array either.
  auto values = DecodeFloatArray(prefs.GetString(key));
  if (!values) {
    ReportUnreadable(key, "a float array");
    return {};
  }
  return std::move(*values);
}

void PrefsExtension::SetColor(std::string_view key, engine::Color color) {
  const float rgba[] = {color.r, color.g, color.b, color.a};
  SetFloatArray(key, rgba);
}

engine::Color PrefsExtension::GetColor(std::string_view key) {
  engine::Prefs& prefs = Store();
  // An absent key is ordinary and returns quietly; only a value that is present but unreadable is
  // logged.
  if (!prefs.HasKey(key)) return engine::Color::clear();
  const auto values = DecodeFloatArray(prefs.GetString(key));
  // The size test also guards the four fixed indexes below.
  if (!values || values->size() != 4) {
    ReportUnreadable(key, "a colour");
    return engine::Color::clear();
  }
  return {(*values)[0], (*values)[1], (*values)[2], (*values)[3]};
}
