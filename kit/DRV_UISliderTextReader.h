#pragma once
// The value label beside a settings slider. When created it finds its slider
// among its parents and its text among its children (unless the scene set
// them) and shows the stored sensitivity; then every frame it shows the
// slider's value. On the wheel shop's slider (`isSliderRoda`) the shown value
// is `valorAdicional` higher, so the positions read from 1.

#include <string_view>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

class DRV_UISliderTextReader : public engine::Component {
 public:
  engine::Ref<engine::Slider> slider;
  engine::Ref<engine::Text> text;
  bool isSliderRoda = false;
  int valorAdicional = 1;

  void Wake() override;
  void Tick() override;

  // A float as the label shows it: the shortest text that reads back as it.
  [[nodiscard]] static std::string FloatText(float value);

 protected:
  // The stored value shown before the first frame.
  [[nodiscard]] virtual std::string_view storedKey() const;
  // What is added to the slider's value.
  [[nodiscard]] virtual float addition() const { return isSliderRoda ? static_cast<float>(valorAdicional) : 0.0F; }
};
