#pragma once
// Finds the object a console command names: an object name, or a
// '/'-separated path of names ending at it ("Canvas/painelMapa/btnComprar")
// when the name alone is not unique. A path names the object's nearest
// ancestors; a leading '/' ties its first name to a root object. Inactive
// objects count: a query asks about them, and an action on one is refused by
// the command itself with a clear reason.

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

class ObjectLookup {
 public:
  // The one live object so named. Throws ConsoleError when none or several
  // match, listing the full paths of the candidates in the latter case.
  [[nodiscard]] static engine::SceneObject& Find(const engine::Engine& engine, std::string_view nameOrPath);
  // Every live object so named, in creation order.
  [[nodiscard]] static std::vector<engine::SceneObject*> FindAll(const engine::Engine& engine,
                                                                 std::string_view nameOrPath);
  // Names from the root down to the object, joined with '/'.
  [[nodiscard]] static std::string PathOf(const engine::SceneObject& object);
};
