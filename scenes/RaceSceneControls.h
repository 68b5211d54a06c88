#pragma once
// The touch driving controls of a race scene, on the 1920×1080 canvas: the
// steering on the left (two buttons, or the wheel, or the joystick, as the
// settings choose), the pedals on the right (plain buttons or graded pedals),
// the handbrake beside the brake, nitrous above the gas and the gear buttons
// above the brake (shown with the manual gearbox). The kit's touch component
// shows the chosen variants when it starts.

namespace engine {
class Transform;
}  // namespace engine

class DRV_MobileButtons;

class RaceSceneControls {
 public:
  // Builds the controls as a full-canvas group under `parent`.
  static DRV_MobileButtons& Build(engine::Transform& parent);
};
