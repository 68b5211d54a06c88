// The Base64 text the kit keeps float arrays and colours in: any text decodes
// or is refused, and what decodes encodes to a text that decodes the same.
// (The decoder takes unused low bits that are not zero, "gD6=" as "gD4=", so
// the text itself need not come back.)

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "kit/Base64.h"
#include "kit/PrefsExtension.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const auto bytes = DecodeBase64(text)) {
    if (DecodeBase64(EncodeBase64(*bytes)) != bytes) std::abort();
  }
  if (const auto floats = PrefsExtension::DecodeFloatArray(text)) {
    const auto again = PrefsExtension::DecodeFloatArray(PrefsExtension::EncodeFloatArray(*floats));
    const auto sameBits = [](float a, float b) {
      return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
    };
    if (!again || !std::equal(again->begin(), again->end(), floats->begin(), floats->end(), sameBits)) std::abort();
  }
  // And the other way round: any bytes survive the trip.
  const std::span<const std::uint8_t> raw(data, size);
  const auto back = DecodeBase64(EncodeBase64(raw));
  if (!back || !std::equal(back->begin(), back->end(), raw.begin(), raw.end())) std::abort();
  return 0;
}
