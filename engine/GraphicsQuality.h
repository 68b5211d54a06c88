#pragma once
// Graphics quality: a list of named levels and the current one. Headless it
// records each change; the front end sets `onLevelChanged` to apply it.

#include <functional>
#include <string>
#include <vector>

namespace engine {

class GraphicsQuality {
 public:
  struct Change {
    int level = 0;
    bool applyExpensiveChanges = true;
  };

  GraphicsQuality();

  // This run's settings (one per engine).
  [[nodiscard]] static GraphicsQuality& current();

  [[nodiscard]] static int level();
  // An index outside the list is clamped to it. Every call is recorded, also
  // one that keeps the level.
  static void SetLevel(int index, bool applyExpensiveChanges = true);
  [[nodiscard]] static const std::vector<std::string>& names();
  // Replaces the level list (a data file may give its own); an empty list is
  // refused with an error. The current level is clamped to the new list.
  static void SetNames(std::vector<std::string> names);

  [[nodiscard]] const std::vector<Change>& changes() const { return changes_; }

  // Called after every SetLevel with the level now current.
  std::function<void(const Change&)> onLevelChanged;

 private:
  std::vector<std::string> names_;
  int level_ = 1;
  std::vector<Change> changes_;
};

}  // namespace engine
