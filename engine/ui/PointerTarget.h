#pragma once
// What a component is to receive pointer events. A press, a drop and the
// click test look for the object under the pointer or, when that object has
// no live component that takes the event, its nearest ancestor that has one;
// the rest of the press and the drag follow the objects found at the press;
// enter and leave reach every object the pointer comes over or leaves. On the
// object an event reaches, every live component that takes it gets it, in
// component order.
//
// A target overrides the calls it wants and says which they are in
// pointerEvents(): a call whose kind is missing there is never made, and a
// kind listed there makes the target stop the event from going further up.
//
//   class MoveUi : public engine::Component, public engine::PointerTarget {
//     unsigned pointerEvents() const override { return kDragged | kDragEnded; }
//     void Dragged(engine::PointerEvent& event) override;
//     void DragEnded(engine::PointerEvent& event) override;
//   };
//
// A subclass of a target adds its own kinds to its base's:
//   Control::pointerEvents() | kClicked.

#include "engine/ui/PointerEvent.h"

namespace engine {

class PointerTarget {
 public:
  // One bit per call below.
  enum Kind : unsigned {
    kEntered = 1U << 0,
    kLeft = 1U << 1,
    kPressed = 1U << 2,
    kReleased = 1U << 3,
    kClicked = 1U << 4,
    kDragArmed = 1U << 5,
    kDragBegan = 1U << 6,
    kDragged = 1U << 7,
    kDragEnded = 1U << 8,
    kDroppedOn = 1U << 9,
  };

  virtual ~PointerTarget() = default;

  // The kinds this target takes, OR-ed together.
  [[nodiscard]] virtual unsigned pointerEvents() const = 0;
  [[nodiscard]] bool Takes(Kind kind) const { return (pointerEvents() & kind) != 0; }

  // The pointer came over this object or one of its children.
  virtual void Entered(PointerEvent& /*event*/) {}
  // The pointer is over neither this object nor any of its children any more.
  virtual void Left(PointerEvent& /*event*/) {}
  virtual void Pressed(PointerEvent& /*event*/) {}
  // Sent to what the press went to, at the release or when a drag of
  // another object took the press over.
  virtual void Released(PointerEvent& /*event*/) {}
  // Released over what it was pressed on, without a drag taking it over.
  virtual void Clicked(PointerEvent& /*event*/) {}
  // Sent at the press to what would be dragged: the nearest object that
  // takes Dragged, which also gets DragBegan and DragEnded. Clearing
  // event.waitsForThreshold here makes the drag begin at the first move.
  virtual void DragArmed(PointerEvent& /*event*/) {}
  virtual void DragBegan(PointerEvent& /*event*/) {}
  virtual void Dragged(PointerEvent& /*event*/) {}
  virtual void DragEnded(PointerEvent& /*event*/) {}
  // Released over this object at the end of a drag.
  virtual void DroppedOn(PointerEvent& /*event*/) {}
};

}  // namespace engine
