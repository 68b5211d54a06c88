/*
 * Resolves a typed name or path to scene objects by splitting it at the slashes and comparing the
 * parts, last one first, with an object and its parents. FindAll walks the engine's object list on
 * each call and accepts any number of matches; Find builds on it and insists on one.
 */
#include "app/ObjectLookup.h"

#include "app/ConsoleError.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"

namespace {

// The names are views into the text given to Split, so a Path must not outlive that text.
struct Path {
  std::vector<std::string_view> names;
  bool fromRoot = false;
};

Path Split(const std::string_view whole) {
  Path path;
  std::string_view text = whole;
  if (!text.empty() && text.front() == '/') {
    path.fromRoot = true;
    text.remove_prefix(1);
  }
  while (true) {
    const std::size_t slash = text.find('/');
    const std::string_view name = text.substr(0, slash);
    // Every part must have a name, so an empty text, "/", "a/" and "a//b" are all refused.
    if (name.empty()) throw ConsoleError("'" + std::string(whole) + "' is not an object name or path");
    path.names.push_back(name);
    if (slash == std::string_view::npos) break;
    text.remove_prefix(slash + 1);
  }
  return path;
}

// Whether the object and its nearest ancestors carry the path's names.
bool Ends(const engine::SceneObject& object, const Path& path) {
  const engine::Transform* t = &object.transform();
  for (auto it = path.names.rbegin(); it != path.names.rend(); ++it) {
    if (t == nullptr || t->sceneObject().name() != *it) return false;
    t = t->parent();
  }
  // Here t is the parent of the object that matched the first name, and null means that object is
  // a root. "/Canvas/btn" therefore fails for a Canvas that sits under Menu, where "Canvas/btn"
  // matches.
  return !path.fromRoot || t == nullptr;
}

}  // namespace

std::vector<engine::SceneObject*> ObjectLookup::FindAll(const engine::Engine& engine, std::string_view nameOrPath) {
  const Path path = Split(nameOrPath);
  std::vector<engine::SceneObject*> found;
  for (engine::SceneObject* o : engine.Objects()) {
    if (!o->markedForDestroy() && Ends(*o, path)) found.push_back(o);
  }
  return found;
}

engine::SceneObject& ObjectLookup::Find(const engine::Engine& engine, std::string_view nameOrPath) {
  const std::vector<engine::SceneObject*> found = FindAll(engine, nameOrPath);
  if (found.size() == 1) return *found.front();
  const std::string quoted = "'" + std::string(nameOrPath) + "'";
  if (found.empty()) throw ConsoleError("no object " + quoted);
  std::string candidates;
  constexpr std::size_t kShown = 5;
  // With seven matches the message gives the count 7, five paths and then the dots.
  for (std::size_t i = 0; i < found.size() && i < kShown; ++i) {
    candidates += (i == 0 ? "" : ", ") + PathOf(*found[i]);
  }
  if (found.size() > kShown) candidates += ", ...";
  throw ConsoleError(quoted + " names " + std::to_string(found.size()) + " objects; use a path: " + candidates);
}

std::string ObjectLookup::PathOf(const engine::SceneObject& object) {
  std::string path = object.name();
  for (const engine::Transform* t = object.transform().parent(); t != nullptr; t = t->parent()) {
    path = t->sceneObject().name() + "/" + path;
  }
  return path;
}
