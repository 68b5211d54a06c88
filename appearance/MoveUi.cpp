/*
 * Reads a control's place from ControlLayout once at start and writes it back at each drag's end;
 * in between, the transform alone holds it. The object's name is the key, so two controls with one
 * name share an entry.
 */
#include "appearance/MoveUi.h"

#include "appearance/ControlLayout.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"

engine::Vector2 MoveUi::PositionOf(const engine::SceneObject& object) {
  const engine::Vector3 p = object.transform().position();
  return {p.x, p.y};
}

void MoveUi::Place(engine::SceneObject& object, engine::Vector2 position) {
  object.transform().setPosition({position.x, position.y, 0});
}

void MoveUi::Begin() {
  const std::string& own = sceneObject().name();
  if (const auto stored = ControlLayout::Position(own)) {
    Place(sceneObject(), *stored);
    return;
  }
  // Reached only without a stored place; an original recorded earlier is kept, not overwritten.
  if (!ControlLayout::OriginalPosition(own)) ControlLayout::SetOriginalPosition(own, PositionOf(sceneObject()));
}

void MoveUi::Dragged(engine::PointerEvent& event) {
  if (isConfiguringButton) Place(sceneObject(), event.position);
}

void MoveUi::DragEnded(engine::PointerEvent& /*event*/) {
  ControlLayout::SetPosition(sceneObject().name(), PositionOf(sceneObject()));
}
