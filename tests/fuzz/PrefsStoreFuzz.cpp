// The preference store's operations against a plain map: every read agrees
// with the map, and the store, saved as text and read back, is the map still.
// Keys and strings are any bytes.

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "FuzzBytes.h"
#include "engine/Prefs.h"

namespace {

using Model = std::map<std::string, std::variant<int, float, std::string>>;

// Bits are compared first, so 0.0 and -0.0 count as different, while a NaN matches any other NaN
// whatever its sign or payload.
bool SameFloat(float a, float b) {
  return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b) || (std::isnan(a) && std::isnan(b));
}

void Check(bool holds) {
  if (!holds) std::abort();
}

// Equal counts would let a wrong key stand in for a missing one, so each key is looked up too. The
// last check also fixes the order: the map yields its keys sorted, and Keys() must list them the
// same way.
void CheckAgainst(const engine::Prefs& store, const Model& model) {
  Check(store.Count() == model.size());
  std::vector<std::string> keys;
  for (const auto& [key, value] : model) {
    keys.push_back(key);
    Check(store.HasKey(key));
    // The variant's index is taken as the type, so the order int, float, string in Model must
    // match the values 0, 1, 2 of PrefType.
    Check(store.GetType(key) == static_cast<engine::PrefType>(value.index()));
    // ~*i differs from *i for every int, so a read that falls back to the default cannot pass.
    if (const int* i = std::get_if<int>(&value)) Check(store.GetInt(key, ~*i) == *i);
    if (const float* f = std::get_if<float>(&value)) Check(SameFloat(store.GetFloat(key, 1.5F), *f));
    if (const std::string* s = std::get_if<std::string>(&value)) Check(store.GetString(key, "\x01") == *s);
  }
  Check(store.Keys() == keys);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzBytes in(data, size);
  engine::Prefs store;
  Model model;
  std::vector<std::string> seen;  // keys reused, so sets and deletes meet
  while (!in.empty()) {
    const std::uint8_t op = in.byte();
    std::string key;
    // The top bit picks an old key, yet op % 7 still uses the whole byte: 0x80 is 128, and 128 % 7
    // = 2 sets a string on a key drawn before.
    if (!seen.empty() && (op & 0x80U) != 0) {
      key = seen[in.byte() % seen.size()];
    } else {
      key = in.text(12);
      seen.push_back(key);
    }
    switch (op % 7) {
      case 0: {
        const int value = in.value<int>();
        store.SetInt(key, value);
        model[key] = value;
        break;
      }
      case 1: {
        const float value = in.value<float>();
        store.SetFloat(key, value);
        model[key] = value;
        break;
      }
      case 2: {
        const std::string value = in.text(24);
        store.SetString(key, value);
        model[key] = value;
        break;
      }
      case 3:
        store.DeleteKey(key);
        model.erase(key);
        break;
      case 4:
        if (in.byte() == 0xFF) {
          store.DeleteAll();
          model.clear();
        }
        break;
      case 5: {
        const auto found = model.find(key);
        Check(store.HasKey(key) == (found != model.end()));
        if (found == model.end()) Check(store.GetInt(key, 7) == 7 && store.GetString(key, "d") == "d");
        break;
      }
      default: {
        // Loading into the store that wrote the text must leave it as it was. The model is not
        // touched, so a lost or changed entry shows in a later check.
        const std::string text = store.Serialize();
        Check(store.LoadText(text));
        break;
      }
    }
  }
  CheckAgainst(store, model);
  engine::Prefs reloaded;
  Check(reloaded.LoadText(store.Serialize()));
  CheckAgainst(reloaded, model);
  return 0;
}
