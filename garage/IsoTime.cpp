/*
 * Converts instants to and from the save's text through the date library, in ticks of 100 ns both
 * ways.
 */
#include "garage/IsoTime.h"

#include <date/date.h>

#include <chrono>
#include <sstream>

namespace {

// Seven fractional digits: the save's resolution of 100 ns.
using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

}  // namespace

// Flooring to ticks fixes the text at seven fractional digits: .12345678 s is written as .1234567.
std::string IsoTime::Format(engine::WallTime time) { return date::format("%FT%TZ", std::chrono::floor<Ticks>(time)); }

std::optional<engine::WallTime> IsoTime::Parse(std::string_view text) {
  std::istringstream in{std::string(text)};
  date::sys_time<Ticks> parsed;
  in >> date::parse("%FT%T", parsed);
  // get() consumes the Z, so the peek() below sees what follows it.
  if (in.fail() || in.get() != 'Z') return std::nullopt;
  // Nothing may follow the designator.
  if (in.peek() != std::char_traits<char>::eof()) return std::nullopt;
  return std::chrono::time_point_cast<engine::WallTime::duration>(parsed);
}
