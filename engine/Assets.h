#pragma once
// Assets by path for this run: audio clips, materials and whatever else the
// data layer registers at start-up. A load names the type it expects; an
// asset of another type counts as missing, so a wrong path never hands code
// an object it would misuse.
//
//   engine::Assets::Add("Audio/zebra", std::make_shared<engine::AudioClip>("zebra", 0.4F));
//   engine::AudioClip* clip = engine::Assets::Load<engine::AudioClip>("Audio/zebra");

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/Object.h"

namespace engine {

class Assets {
 public:
  // This run's registry (one per engine).
  [[nodiscard]] static Assets& current();

  // Registers `asset` under `path`, replacing what was there. A null asset is
  // refused with an error.
  static void Add(std::string path, std::shared_ptr<Object> asset);
  // Makes an asset, registers it and returns it.
  template <class T, class... Args>
  static T& Create(std::string path, Args&&... args) {
    static_assert(std::is_base_of_v<Object, T>, "assets derive from engine::Object");
    auto asset = std::make_shared<T>(std::forward<Args>(args)...);
    T& ref = *asset;
    Add(std::move(path), std::move(asset));
    return ref;
  }

  // The asset at `path` when it is a T; otherwise nullptr, with an error in
  // the log saying whether the path is empty or holds another type.
  template <class T>
  [[nodiscard]] static T* Load(std::string_view path) {
    static_assert(std::is_base_of_v<Object, T>, "assets derive from engine::Object");
    Object* asset = current().find(path);
    if (asset == nullptr) {
      ReportMissing(path);
      return nullptr;
    }
    if (auto* typed = dynamic_cast<T*>(asset)) return typed;
    ReportWrongType(path, *asset, typeid(T));
    return nullptr;
  }
  // The shared owner of the asset at `path` when it is a T, else empty (no log).
  template <class T>
  [[nodiscard]] static std::shared_ptr<T> LoadShared(std::string_view path) {
    const auto& assets = current().assets_;
    const auto it = assets.find(path);
    return it == assets.end() ? nullptr : std::dynamic_pointer_cast<T>(it->second);
  }

  [[nodiscard]] static bool Has(std::string_view path);
  // False when nothing was registered there.
  static bool Remove(std::string_view path);
  // Registered paths that start with `prefix`, sorted.
  [[nodiscard]] static std::vector<std::string> Paths(std::string_view prefix = "");

 private:
  [[nodiscard]] Object* find(std::string_view path) const;
  static void ReportMissing(std::string_view path);
  static void ReportWrongType(std::string_view path, const Object& asset, const std::type_info& wanted);

  std::map<std::string, std::shared_ptr<Object>, std::less<>> assets_;
};

}  // namespace engine
