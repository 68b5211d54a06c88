#pragma once
// Scenes: a build list of (index, name, builder) and the loading of one of
// them in place of the active scene. Whatever is not marked to survive a
// scene load is destroyed when the new scene activates.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

struct SceneDefinition {
  std::string name;
  // Creates the scene's objects. Every wake of the new scene runs after the
  // builder returns and before any start.
  std::function<void()> build;
};

struct Scene {
  int buildIndex = -1;
  std::string name;
  [[nodiscard]] bool IsValid() const { return buildIndex >= 0; }
};

// A scene load in progress. Progress climbs to exactly 0.9 and stays there
// until activation is allowed; then the scene activates at the end of that
// frame and progress becomes 1.
class SceneLoad {
 public:
  [[nodiscard]] float progress() const { return progress_; }
  [[nodiscard]] bool isDone() const { return done_; }
  bool activationAllowed = true;

 private:
  friend class Engine;
  int buildIndex_ = -1;
  float progress_ = 0;
  bool done_ = false;
};

class Scenes {
 public:
  // The scene is switched at the end of the current frame.
  static void Load(int buildIndex);
  static void Load(std::string_view name);
  // nullptr, with an error in the log, when the scene is not in the build list.
  static std::shared_ptr<SceneLoad> BeginLoad(int buildIndex);
  static std::shared_ptr<SceneLoad> BeginLoad(std::string_view name);
  [[nodiscard]] static Scene current();
  [[nodiscard]] static int count();
};

}  // namespace engine
