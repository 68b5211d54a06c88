// Record JSON: any text reads into a record without fault, and what the
// record writes reads back to the same record.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.h"
#include "engine/RecordJson.h"

namespace {

struct Inner {
  int n = 0;
  std::string s;
  std::vector<float> f;
  AUTODROMO_RECORD(Inner, n, s, f);
};

struct Outer {
  int i = 1;
  float x = 0.5F;
  bool b = false;
  std::string name;
  std::vector<int> ints;
  std::array<float, 3> triple{};
  std::vector<bool> flags;
  Inner inner;
  std::vector<Inner> list;
  std::array<Inner, 2> pair{};
  AUTODROMO_RECORD(Outer, i, x, b, name, ints, triple, flags, inner, list, pair);
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<Outer> read = engine::FromJson<Outer>(text);
  engine::Log::Clear();  // a refused text logs a warning; the log must not grow
  if (!read) return 0;
  const std::string written = engine::ToJson(*read);
  const std::optional<Outer> again = engine::FromJson<Outer>(written);
  if (!again || engine::ToJson(*again) != written) std::abort();
  return 0;
}
