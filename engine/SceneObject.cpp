/*
 * Implements an object's lookup by name or path, its activity within the tree, and the attaching
 * of components. Activity is cached per object: a change of an object's own flag is worked out
 * against its parent, reported to the engine, then passed down to the children. Destruction is
 * only requested here; the engine carries it out.
 */
#include "engine/SceneObject.h"

#include <cassert>

#include "engine/Engine.h"

namespace engine {

SceneObject::SceneObject(Engine& engine, std::string name)
    : engine_(engine), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

SceneObject& SceneObject::Create(std::string name, Transform* parent) {
  return Engine::current().CreateObject(std::move(name), parent);
}

namespace {

// Whether `o` ends the path `segments`: its name is the last segment and its
// parents carry the earlier ones, nearest first.
bool EndsPath(const SceneObject& o, const std::vector<std::string_view>& segments) {
  // For the path "A/B", B is compared with the object itself and A with its parent; running out of
  // parents first is a mismatch.
  const Transform* t = &o.transform();
  for (auto it = segments.rbegin(); it != segments.rend(); ++it) {
    if (t == nullptr || t->sceneObject().name() != *it) return false;
    t = t->parent();
  }
  return true;
}

// The segments are views into the caller's text, which must outlive them. Empty text gives one
// empty segment, and "/A" gives an empty one followed by "A".
std::vector<std::string_view> SplitPath(std::string_view path) {
  std::vector<std::string_view> out;
  while (true) {
    const std::size_t slash = path.find('/');
    out.push_back(path.substr(0, slash));
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return out;
}

}  // namespace

SceneObject* SceneObject::FindNamed(std::string_view nameOrPath) {
  const std::vector<std::string_view> segments = SplitPath(nameOrPath);
  for (SceneObject* o : Engine::current().Objects()) {
    if (o->activeInHierarchy_ && EndsPath(*o, segments)) return o;
  }
  return nullptr;
}

void SceneObject::setActive(bool active) {
  // Compares the object's own flag, not its activity in the tree: under an inactive parent the
  // flag still changes, but no callback follows.
  if (active == activeSelf_) return;
  const bool was = activeInHierarchy_;
  activeSelf_ = active;
  TreeActivityMayHaveChanged(was);
}

void SceneObject::TreeActivityMayHaveChanged(bool /*wasActiveInHierarchy*/) { RefreshActivity(); }

void SceneObject::RefreshActivity() {
  if (destroyed_) return;
  const Transform* parent = transform_.parent();
  const bool now = activeSelf_ && (parent == nullptr || parent->sceneObject().activeInHierarchy_);
  // Stopping here is enough for the whole subtree, since children depend on this object only
  // through the cached value.
  if (now == activeInHierarchy_) return;
  // Stored before the children are refreshed, because each reads its parent's value.
  activeInHierarchy_ = now;
  if (now) {
    engine_.OnObjectActivated(*this);
  } else {
    engine_.OnObjectDeactivated(*this);
  }
  // Children follow, in order; copy the list, callbacks may re-parent.
  const std::vector<Transform*> children = transform_.children();
  for (Transform* child : children) child->sceneObject().RefreshActivity();
}

void SceneObject::KeepAcrossScenes() {
  if (transform_.parent() != nullptr) transform_.SetParent(nullptr);
  keptAcrossScenes_ = true;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
  assert(!destroyed_ && "cannot add a component to a destroyed object");
  component->sceneObject_ = this;
  // Taken before the move, which leaves the pointer null. The engine is told last, when the
  // component already has its owner and is in the list.
  Component& c = *component;
  components_.push_back(std::move(component));
  engine_.OnComponentAttached(c);
}

// Marked components can still be in the list, so the lookup templates use this to pass over them.
bool SceneObject::IsGone(const Component& c) { return c.markedForDestroy_; }

void Destroy(SceneObject& object) { object.engine().RequestDestroy(object); }
void Destroy(Component& component) { component.sceneObject().engine().RequestDestroy(component); }

}  // namespace engine
