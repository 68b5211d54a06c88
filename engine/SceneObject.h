#pragma once
// A named object in a scene: a transform, an active flag, a tag and its
// components in the order they were added.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace engine {

class Component;
class Engine;

class SceneObject final : public Object {
 public:
  // Objects are made by the engine; use SceneObject::Create.
  SceneObject(Engine& engine, std::string name);
  ~SceneObject() override;

  // A new active object in the current engine, optionally under a parent.
  static SceneObject& Create(std::string name, Transform* parent = nullptr);
  // The first active object with this name, or with this '/'-separated path
  // from a root object; nullptr when none.
  static SceneObject* FindNamed(std::string_view nameOrPath);

  [[nodiscard]] const std::string& name() const override { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  [[nodiscard]] const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  [[nodiscard]] bool hasTag(std::string_view tag) const { return tag_ == tag; }

  [[nodiscard]] Transform& transform() { return transform_; }
  [[nodiscard]] const Transform& transform() const { return transform_; }

  [[nodiscard]] bool isActiveSelf() const { return activeSelf_; }
  [[nodiscard]] bool isActiveInTree() const { return activeInHierarchy_; }
  void setActive(bool active);

  // Kept when another scene is loaded (roots only; children go with them).
  void KeepAcrossScenes();
  [[nodiscard]] bool keptAcrossScenes() const { return keptAcrossScenes_; }
  [[nodiscard]] bool markedForDestroy() const { return markedForDestroy_; }

  template <class T, class... Args>
  T& Add(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component));
    return ref;
  }

  template <class T>
  [[nodiscard]] T* Find() const {
    for (const auto& c : components_) {
      if (auto* t = As<T>(c.get()); t != nullptr && !IsGone(*c)) return t;
    }
    return nullptr;
  }
  template <class T>
  [[nodiscard]] std::vector<T*> FindAll() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (auto* t = As<T>(c.get()); t != nullptr && !IsGone(*c)) out.push_back(t);
    }
    return out;
  }
  // This object and its descendants, depth first in child order. Inactive
  // objects are skipped unless asked for.
  template <class T>
  [[nodiscard]] T* FindBelow(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = Find<T>()) return t;
    for (Transform* child : transform_.children()) {
      if (T* t = child->sceneObject().FindBelow<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  [[nodiscard]] std::vector<T*> FindAllBelow(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  // This object and its ancestors, nearest first.
  template <class T>
  [[nodiscard]] T* FindAbove() const {
    for (const Transform* t = &transform_; t != nullptr; t = t->parent()) {
      if (T* found = t->sceneObject().Find<T>()) return found;
    }
    return nullptr;
  }

  [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  [[nodiscard]] Engine& engine() const { return engine_; }

 private:
  friend class Engine;
  friend class Transform;

  // A component as a T, or nullptr. Nothing derives from a final class, so
  // its exact type answers without the cast's walk of the class tree (cars
  // ask for their Body several times a step).
  template <class T>
  [[nodiscard]] static T* As(Component* c) {
    if constexpr (std::is_final_v<T>) {
      return c != nullptr && typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
    } else {
      return dynamic_cast<T*>(c);
    }
  }

  void Attach(std::unique_ptr<Component> component);
  void TreeActivityMayHaveChanged(bool wasActiveInHierarchy);
  void RefreshActivity();
  static bool IsGone(const Component& c);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_) {
      if (auto* t = As<T>(c.get()); t != nullptr && !IsGone(*c)) out.push_back(t);
    }
    for (Transform* child : transform_.children()) child->sceneObject().CollectInChildren(out, includeInactive);
  }

  Engine& engine_;
  std::string name_;
  std::string tag_;  // no tag until the scene gives one
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool keptAcrossScenes_ = false;
  bool markedForDestroy_ = false;
  bool destroyed_ = false;  // its destroy steps have run; freed at compaction
};

// Destroys an object (with its children) or a component at the end of the
// frame. Until then it gets no callbacks but disable and destroy.
void Destroy(SceneObject& object);
void Destroy(Component& component);

template <class T>
T* Component::Find() const {
  return sceneObject_->Find<T>();
}
template <class T>
T* Component::FindBelow(bool includeInactive) const {
  return sceneObject_->FindBelow<T>(includeInactive);
}
template <class T>
T* Component::FindAbove() const {
  return sceneObject_->FindAbove<T>();
}

}  // namespace engine
