#pragma once
// Something drawn on a canvas in one colour: a picture or a text. A control
// that uses it as its target graphic tints it by the control's state (the
// button goes darker while pressed); drawColor() is the result.

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/UiElement.h"

namespace engine {

class Control;

class Graphic : public UiElement {
 public:
  Color color = Color::white();

  // color × the tint of the control that targets this graphic, if any.
  [[nodiscard]] Color drawColor() const;
  // The control whose state tints this graphic, or nullptr.
  [[nodiscard]] Control* tintedBy() const { return tintedBy_.get(); }

 private:
  friend class Control;
  Ref<Control> tintedBy_;
};

}  // namespace engine
