/*
 * Each static call looks up its settings through the current engine, so switching engines switches
 * the level, names and change record together.
 */
#include "engine/GraphicsQuality.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

// Three levels, the middle one current, until the data says otherwise.
GraphicsQuality::GraphicsQuality() : names_{"Low", "Medium", "High"} {}

GraphicsQuality& GraphicsQuality::current() { return Engine::current().Get<GraphicsQuality>(); }

int GraphicsQuality::level() { return current().level_; }

void GraphicsQuality::SetLevel(int index, bool applyExpensiveChanges) {
  GraphicsQuality& self = current();
  self.level_ = std::clamp(index, 0, static_cast<int>(self.names_.size()) - 1);
  // A local copy stays valid if the callback calls SetLevel again and changes_ reallocates.
  const Change change{self.level_, applyExpensiveChanges};
  self.changes_.push_back(change);
  if (self.onLevelChanged) self.onLevelChanged(change);
}

const std::vector<std::string>& GraphicsQuality::names() { return current().names_; }

void GraphicsQuality::SetNames(std::vector<std::string> names) {
  // With no names the upper bound below would be -1, under the lower one, which std::clamp
  // forbids.
  if (names.empty()) {
    Log::Error("GraphicsQuality: refused an empty list of quality levels");
    return;
  }
  GraphicsQuality& self = current();
  self.names_ = std::move(names);
  // Going from three names to two turns level 2 into 1, without a record or an onLevelChanged
  // call.
  self.level_ = std::clamp(self.level_, 0, static_cast<int>(self.names_.size()) - 1);
}

}  // namespace engine
