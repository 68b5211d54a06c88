#pragma once
// The resize handle of a touch control: dragging it up grows the control,
// down shrinks it, by 0.01 of scale per canvas pixel, from the handle's own
// scale at the press, kept between kMinScale and kMaxScale on every axis.
// The end of the drag stores the control's x scale under its name; the first
// time the handle is shown (it wakes) it remembers the control's scale as the
// first-seen one, before any press can reach it. It works whether or not the editor is on; the scene shows it only
// while editing.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/PointerTarget.h"

class RedimencionarUi : public engine::Component, public engine::PointerTarget {
 public:
  static constexpr float kScalePerPixel = 0.01F;
  static constexpr float kMinScale = 0.6F;
  static constexpr float kMaxScale = 4.0F;

  engine::Ref<engine::SceneObject> btnFilho;
  bool isDragging = false;
  engine::Vector2 initialMousePos;
  engine::Vector3 initialButtonScale;

  // The control's scale for a pointer `upwards` canvas pixels above the
  // press, from the handle's scale at the press.
  [[nodiscard]] static engine::Vector3 ScaleFor(engine::Vector3 fromScale, float upwards);

  [[nodiscard]] unsigned pointerEvents() const override { return kPressed | kReleased | kDragged | kDragEnded; }
  void Pressed(engine::PointerEvent& event) override;
  void Dragged(engine::PointerEvent& event) override;
  void Released(engine::PointerEvent& event) override;
  void DragEnded(engine::PointerEvent& event) override;

  void Wake() override;
};
