#pragma once
// The kit's extension of the preference store for the values it has no type
// for. Booleans are the integers 1 and 0. Float arrays — colours among them —
// are one string: the Base64 text of a marker byte 0 (an array of floats)
// followed by each float as four little-endian IEEE-754 bytes. A colour is the
// array (r, g, b, a), so it takes 17 bytes.
//
// Reads never fail: an absent key reads as an empty array and the colour
// (0, 0, 0, 0); a value that is not such an array (hand-edited, truncated,
// another type) reads the same way and logs an error naming the key.
//
// Every operation works on the current engine's store.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

class PrefsExtension {
 public:
  // The first byte of a stored float array.
  static constexpr unsigned char kFloatArrayMarker = 0;

  static void SetBool(std::string_view key, bool value);
  // Any stored integer other than 0 reads as true; `defaultValue` when absent.
  [[nodiscard]] static bool GetBool(std::string_view key, bool defaultValue = false);

  static void SetFloatArray(std::string_view key, std::span<const float> values);
  [[nodiscard]] static std::vector<float> GetFloatArray(std::string_view key);

  static void SetColor(std::string_view key, engine::Color color);
  // A stored array of other than four floats is no colour: (0, 0, 0, 0) and an error.
  [[nodiscard]] static engine::Color GetColor(std::string_view key);

  // The stored text of an array and back, for code that moves these values
  // elsewhere (the cloud records). Decoding gives none for malformed text.
  [[nodiscard]] static std::string EncodeFloatArray(std::span<const float> values);
  [[nodiscard]] static std::optional<std::vector<float>> DecodeFloatArray(std::string_view text);
};
