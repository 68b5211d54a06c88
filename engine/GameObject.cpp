/*
 * Implements lookup, activity and component attachment for scene objects, handing the lifecycle
 * work to the engine. An object is active in the hierarchy only when its own flag and its parent's
 * effective flag are both set. A change runs from SetActive into RefreshActivity, which tells the
 * engine and then descends into the children.
 */
#include "engine/GameObject.h"

#include <cassert>

#include "engine/Engine.h"

namespace engine {

GameObject::GameObject(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, Transform* parent) {
  return Engine::current().CreateObject(std::move(name), parent);
}

namespace {

// Whether `o` ends the path `segments`: its name is the last segment and its
// parents carry the earlier ones, nearest first.
bool EndsPath(const GameObject& o, const std::vector<std::string_view>& segments) {
  const Transform* t = &o.transform();
  for (auto it = segments.rbegin(); it != segments.rend(); ++it) {
    if (t == nullptr || t->gameObject().name() != *it) return false;
    t = t->parent();
  }
  return true;
}

// Empty segments are kept: "a/b" gives "a" and "b", while "/a" gives "" and "a". Without a slash
// the whole text is one segment.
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

GameObject* GameObject::Find(std::string_view nameOrPath) {
  const std::vector<std::string_view> segments = SplitPath(nameOrPath);
  for (GameObject* o : Engine::current().Objects()) {
    if (o->activeInHierarchy_ && EndsPath(*o, segments)) return o;
  }
  return nullptr;
}

// Under an inactive parent this changes only the object's own flag; the engine is told nothing
// until the parent becomes active.
void GameObject::SetActive(bool active) {
  if (active == activeSelf_) return;
  const bool was = activeInHierarchy_;
  activeSelf_ = active;
  OnHierarchyActivityMayHaveChanged(was);
}

void GameObject::OnHierarchyActivityMayHaveChanged(bool /*wasActiveInHierarchy*/) { RefreshActivity(); }

void GameObject::RefreshActivity() {
  if (destroyed_) return;
  const Transform* parent = transform_.parent();
  const bool now = activeSelf_ && (parent == nullptr || parent->gameObject().activeInHierarchy_);
  // An unchanged result ends the descent, since this object's effective flag is all its children
  // take from it.
  if (now == activeInHierarchy_) return;
  // Stored before the engine call and the recursion, because the children read this flag to work
  // out their own.
  activeInHierarchy_ = now;
  if (now) {
    engine_.OnObjectActivated(*this);
  } else {
    engine_.OnObjectDeactivated(*this);
  }
  // Children follow, in order; copy the list, callbacks may re-parent.
  const std::vector<Transform*> children = transform_.children();
  for (Transform* child : children) child->gameObject().RefreshActivity();
}

void GameObject::DontDestroyOnLoad() {
  if (transform_.parent() != nullptr) transform_.SetParent(nullptr);
  survivesSceneLoad_ = true;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  assert(!destroyed_ && "cannot add a component to a destroyed object");
  component->gameObject_ = this;
  // Taken before the move empties the pointer; the engine is called last, when the component is
  // linked and owned.
  Component& c = *component;
  components_.push_back(std::move(component));
  engine_.OnComponentAttached(c);
}

bool GameObject::IsGone(const Component& c) { return c.markedForDestroy_; }

void Destroy(GameObject& object) { object.engine().RequestDestroy(object); }
void Destroy(Component& component) { component.gameObject().engine().RequestDestroy(component); }

}  // namespace engine
