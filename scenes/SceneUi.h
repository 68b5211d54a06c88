#pragma once
// Small builders of the screens' controls, shared by the scene builders. Every
// control gets an object named as the field that holds it and a rectangle on
// the 1920×1080 canvas, relative to its parent's rectangle.

#include <functional>
#include <string>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

namespace engine {
class Button;
class SceneObject;
class Image;
class Transform;
}  // namespace engine

class SceneUi {
 public:
  // Colours of the menu's look.
  static constexpr engine::Color kPanelColor{0.06F, 0.07F, 0.09F, 0.92F};
  static constexpr engine::Color kButtonColor{0.16F, 0.18F, 0.22F, 1.0F};
  static constexpr engine::Color kAccentColor{0.95F, 0.62F, 0.05F, 1.0F};

  // An empty group with a rectangle (a layout node, a showroom point's label).
  static engine::SceneObject& Group(std::string name, engine::Transform& parent, engine::Rect rect);
  // A coloured rectangle.
  static engine::Image& Panel(std::string name, engine::Transform& parent, engine::Rect rect,
                              engine::Color color = kPanelColor);
  // A text that lets the pointer through to what lies below.
  static engine::Text& Label(std::string name, engine::Transform& parent, engine::Rect rect, std::string text,
                             int fontSize = 32, engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
  // A button with its caption in a child text named "Text", and `onClick`
  // bound as a persistent listener (part of the scene, like the editor's
  // wiring).
  static engine::Button& MakeButton(std::string name, engine::Transform& parent, engine::Rect rect, std::string caption,
                                    std::function<void()> onClick);

  // The same, for a text the player reads: `phrase` is a phrase name of the
  // translations, shown in the current language and again in the new one
  // whenever the language changes. `suffix` is a fixed part after it (a
  // price, a letter), `prefix` one before it.
  static engine::Text& PhraseLabel(std::string name, engine::Transform& parent, engine::Rect rect, std::string phrase,
                                   int fontSize = 32, engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                                   std::string suffix = {}, std::string prefix = {});
  static engine::Button& PhraseButton(std::string name, engine::Transform& parent, engine::Rect rect,
                                      std::string phrase, std::function<void()> onClick, std::string suffix = {},
                                      std::string prefix = {});
  // Makes an existing label follow the language with that phrase.
  static void Translate(engine::Text& label, std::string phrase, std::string suffix = {}, std::string prefix = {});

  // A click handler that calls `op` on `target` with fixed arguments, the way
  // the editor binds a button to a component's operation. It holds the target
  // weakly: once the component is gone the click does nothing.
  template <class T, class... Params, class... Args>
  [[nodiscard]] static std::function<void()> Bind(T& target, void (T::*op)(Params...), Args... args) {
    engine::Ref<T> ref(target);
    return [ref, op, args...]() {
      if (T* t = ref.get()) (t->*op)(args...);
    };
  }
};
