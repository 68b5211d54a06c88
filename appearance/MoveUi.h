#pragma once
// A touch control the player may move: while the layout editor is on, a
// finger dragging the control carries it along, and where it is left is
// stored under the control's name (ControlLayout). When the control first
// starts it goes to its stored place, or else remembers its scene place as
// the first-seen one that a reset returns to. Places are canvas pixels.
//
// The end of every drag stores the place, editing or not: a control that was
// only driven with once has a stored place from then on.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/PointerTarget.h"

class MoveUi : public engine::Component, public engine::PointerTarget {
 public:
  bool isConfiguringButton = false;

  void SetConfiguringButton(bool on) { isConfiguringButton = on; }

  // The object's place on the canvas, and moving it there (z becomes 0).
  [[nodiscard]] static engine::Vector2 PositionOf(const engine::SceneObject& object);
  static void Place(engine::SceneObject& object, engine::Vector2 position);

  [[nodiscard]] unsigned pointerEvents() const override { return kDragged | kDragEnded; }
  void Dragged(engine::PointerEvent& event) override;
  void DragEnded(engine::PointerEvent& event) override;

  void Begin() override;
};
