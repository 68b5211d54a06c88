/*
 * Stores floats and colours in two separate maps, so one name can hold both kinds at once. The
 * setters share Put() and the getters share Read(), which answers with a fallback and never adds
 * an entry.
 */
#include "engine/MaterialOverrides.h"

namespace engine {
namespace {

template <class Map, class Value>
void Put(Map& map, std::string_view name, Value value) {
  // Looking up by view needs no temporary string; a key is built only for a new name.
  if (auto it = map.find(name); it != map.end()) {
    it->second = value;
  } else {
    map.emplace(std::string(name), value);
  }
}

template <class Map, class Value>
Value Read(const Map& map, std::string_view name, Value fallback) {
  const auto it = map.find(name);
  return it == map.end() ? fallback : it->second;
}

}  // namespace

void MaterialOverrides::SetFloat(std::string_view name, float value) { Put(floats_, name, value); }
float MaterialOverrides::GetFloat(std::string_view name) const { return Read(floats_, name, 0.0F); }
// Tells a stored 0 from a missing value, which GetFloat() cannot.
bool MaterialOverrides::HasFloat(std::string_view name) const { return floats_.find(name) != floats_.end(); }

void MaterialOverrides::SetColor(std::string_view name, Color value) { Put(colors_, name, value); }
Color MaterialOverrides::GetColor(std::string_view name) const { return Read(colors_, name, Color::clear()); }
bool MaterialOverrides::HasColor(std::string_view name) const { return colors_.find(name) != colors_.end(); }

void MaterialOverrides::Clear() {
  floats_.clear();
  colors_.clear();
}

}  // namespace engine
