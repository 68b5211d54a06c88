// The console's line parser: any line is a command or a clear refusal, and
// every accessor of a parsed line answers or refuses.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/ConsoleError.h"
#include "app/ConsoleLine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const std::optional<ConsoleLine> line = ConsoleLine::Parse(text);
    if (!line) return 0;
    if (line->verb().empty() && line->argumentCount() == 0 && text.find('"') == std::string_view::npos) std::abort();
    for (std::size_t i = 0; i <= line->argumentCount() + 1; ++i) {
      try {
        (void)line->argument(i);
        (void)line->rest(i);
        (void)line->intArgument(i);
      } catch (const ConsoleError&) {
      }
      try {
        (void)line->floatArgument(i);
      } catch (const ConsoleError&) {
      }
    }
    (void)ParseInt(text);
    (void)ParseFloat(text);
    // What the console prints is one line with no control byte in it.
    for (const unsigned char c : PrintableLine(text)) {
      if (c < 0x20 || c == 0x7F) std::abort();
    }
  } catch (const ConsoleError&) {
  }
  return 0;
}
