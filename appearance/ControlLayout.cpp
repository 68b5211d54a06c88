/*
 * Reads and writes touch-control layouts as single floats in the preference store, each under the
 * control's name plus a suffix. Nothing is cached, so each call sees the store as it is. The
 * current and the original layout use separate suffixes, which lets the current one be deleted
 * while the original remains to return to.
 */
#include "appearance/ControlLayout.h"

#include <string_view>

#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "progress/SaveKeys.h"

namespace {

using K = SaveKeys;

engine::Prefs& Store() { return engine::Engine::current().prefs(); }

std::string Key(const std::string& name, std::string_view suffix) { return name + std::string(suffix); }

// Only the x key decides whether a pair exists; y is then read without a check. The two must
// therefore be written and deleted together, as WritePair and DeletePosition do.
std::optional<engine::Vector2> ReadPair(const std::string& name, std::string_view x, std::string_view y) {
  const engine::Prefs& prefs = Store();
  if (!prefs.HasKey(Key(name, x))) return std::nullopt;
  return engine::Vector2{prefs.GetFloat(Key(name, x)), prefs.GetFloat(Key(name, y))};
}

void WritePair(const std::string& name, std::string_view x, std::string_view y, engine::Vector2 value) {
  engine::Prefs& prefs = Store();
  prefs.SetFloat(Key(name, x), value.x);
  prefs.SetFloat(Key(name, y), value.y);
}

// An absent key gives an empty result rather than 0, so a caller can tell "never stored" from a
// stored zero.
std::optional<float> ReadOne(const std::string& name, std::string_view suffix) {
  const engine::Prefs& prefs = Store();
  if (!prefs.HasKey(Key(name, suffix))) return std::nullopt;
  return prefs.GetFloat(Key(name, suffix));
}

}  // namespace

std::optional<engine::Vector2> ControlLayout::Position(const std::string& name) {
  return ReadPair(name, K::kButtonPosXSuffix, K::kButtonPosYSuffix);
}

void ControlLayout::SetPosition(const std::string& name, engine::Vector2 position) {
  WritePair(name, K::kButtonPosXSuffix, K::kButtonPosYSuffix, position);
}

std::optional<engine::Vector2> ControlLayout::OriginalPosition(const std::string& name) {
  return ReadPair(name, K::kButtonPosXOriginalSuffix, K::kButtonPosYOriginalSuffix);
}

// Overwrites whatever is there; a caller that wants to keep the first-seen place must check
// OriginalPosition before calling.
void ControlLayout::SetOriginalPosition(const std::string& name, engine::Vector2 position) {
  WritePair(name, K::kButtonPosXOriginalSuffix, K::kButtonPosYOriginalSuffix, position);
}

// Removes only the current pair. Position is empty afterwards, while OriginalPosition still
// answers.
void ControlLayout::DeletePosition(const std::string& name) {
  Store().DeleteKey(Key(name, K::kButtonPosXSuffix));
  Store().DeleteKey(Key(name, K::kButtonPosYSuffix));
}

std::optional<float> ControlLayout::Scale(const std::string& name) { return ReadOne(name, K::kButtonScaleXSuffix); }

// One number stands for both axes, stored under the x suffix; there is no y key to keep in step.
void ControlLayout::SetScale(const std::string& name, float scale) {
  Store().SetFloat(Key(name, K::kButtonScaleXSuffix), scale);
}

std::optional<float> ControlLayout::OriginalScale(const std::string& name) {
  return ReadOne(name, K::kButtonScaleXOriginalSuffix);
}

void ControlLayout::SetOriginalScale(const std::string& name, float scale) {
  Store().SetFloat(Key(name, K::kButtonScaleXOriginalSuffix), scale);
}

// Leaves the original scale stored, as DeletePosition does for the place.
void ControlLayout::DeleteScale(const std::string& name) { Store().DeleteKey(Key(name, K::kButtonScaleXSuffix)); }
