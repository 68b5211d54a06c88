// The preference file: any text is either refused whole or read into a store
// that saves and reads back to the same store.

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/Prefs.h"

namespace {

bool SameStore(const engine::Prefs& a, const engine::Prefs& b) {
  if (a.Keys() != b.Keys()) return false;
  for (const std::string& key : a.Keys()) {
    if (a.GetType(key) != b.GetType(key) || a.GetInt(key) != b.GetInt(key) || a.GetString(key) != b.GetString(key))
      return false;
    const float fa = a.GetFloat(key);
    const float fb = b.GetFloat(key);
    if (std::bit_cast<std::uint32_t>(fa) != std::bit_cast<std::uint32_t>(fb) && !(std::isnan(fa) && std::isnan(fb)))
      return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Prefs store;
  if (!store.LoadText(std::string_view(reinterpret_cast<const char*>(data), size))) {
    if (store.Count() != 0) std::abort();  // a refused file leaves nothing half read
    return 0;
  }
  engine::Prefs again;
  if (!again.LoadText(store.Serialize()) || !SameStore(store, again)) std::abort();
  return 0;
}
