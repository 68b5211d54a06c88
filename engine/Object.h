#pragma once
// The base of everything that lives in a scene, and Ref<T>, the handle that
// notices when what it points to has been destroyed.

#include <memory>
#include <string>

namespace engine {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  [[nodiscard]] virtual const std::string& name() const = 0;
  [[nodiscard]] int objectId() const { return instanceId_; }

  // Shared with every Ref to this object; it expires when the object is freed.
  [[nodiscard]] std::weak_ptr<const void> lifeToken() const { return alive_; }

 private:
  int instanceId_;
  std::shared_ptr<const int> alive_;
};

// A reference to a scene object that reads as empty once the object is gone.
// Use it for anything held across frames that another owner may destroy.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* object)  // NOLINT(google-explicit-constructor): a Ref stands where a pointer would
      : object_(object) {
    if (object != nullptr) token_ = object->lifeToken();
  }
  Ref(T& object) : Ref(&object) {}  // NOLINT(google-explicit-constructor)

  [[nodiscard]] T* get() const { return token_.expired() ? nullptr : object_; }
  [[nodiscard]] explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  T* object_ = nullptr;
  std::weak_ptr<const void> token_;
};

}  // namespace engine
