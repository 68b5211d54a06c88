#pragma once
// Wall-clock instants as the save keeps them: ISO 8601 in UTC with seven
// fractional second digits and the designator Z, "2024-05-01T12:00:00.0000000Z".
// Reading takes any number of fractional digits but only the Z form, so what
// was written is read back as the same UTC instant, and anything else (an
// edited or damaged value) is refused rather than guessed at.

#include <optional>
#include <string>
#include <string_view>

#include "engine/Clock.h"

class IsoTime {
 public:
  [[nodiscard]] static std::string Format(engine::WallTime time);
  // nullopt for anything that is not a whole, valid UTC date and time.
  [[nodiscard]] static std::optional<engine::WallTime> Parse(std::string_view text);
};
