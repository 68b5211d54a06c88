/*
 * Keeps the current graphics level as an index into a list of names. The static calls work on the
 * instance the current engine hands out, and both setters keep the index inside the list.
 */
#include "engine/QualitySettings.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

// Three levels, the middle one current, until the data says otherwise.
QualitySettings::QualitySettings() : names_{"Low", "Medium", "High"} {}

QualitySettings& QualitySettings::current() { return Engine::current().Get<QualitySettings>(); }

int QualitySettings::GetQualityLevel() { return current().level_; }

void QualitySettings::SetQualityLevel(int index, bool applyExpensiveChanges) {
  QualitySettings& self = current();
  // With three levels, 7 becomes 2 and -1 becomes 0.
  self.level_ = std::clamp(index, 0, static_cast<int>(self.names_.size()) - 1);
  const Change change{self.level_, applyExpensiveChanges};
  self.changes_.push_back(change);
  if (self.onLevelChanged) self.onLevelChanged(change);
}

const std::vector<std::string>& QualitySettings::names() { return current().names_; }

void QualitySettings::SetNames(std::vector<std::string> names) {
  // An empty list would give the clamp below an upper bound of -1, under its lower bound.
  if (names.empty()) {
    Log::Error("QualitySettings: refused an empty list of quality levels");
    return;
  }
  QualitySettings& self = current();
  self.names_ = std::move(names);
  // A level moved here is neither added to changes_ nor passed to onLevelChanged.
  self.level_ = std::clamp(self.level_, 0, static_cast<int>(self.names_.size()) - 1);
}

}  // namespace engine
