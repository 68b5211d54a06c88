#pragma once
// The world seen from above, as the active camera frames it: which ground
// point is at the window's centre, which heading points up the window, and
// how many pixels a metre takes. The kit's camera modes each frame it their
// own way:
//   chase        the car a little below the centre, its heading up, wide;
//   first person the road ahead of the hood, close;
//   orbit        round the car at the dragged angle, closer still;
//   showroom     round the car on show as the showroom camera circles it.
// A plain camera looks at the ground point ahead of it.

#include "engine/Math.h"
#include "sim/TrackVec.h"

namespace engine {
class Camera;
}

class TopDownView {
 public:
  TopDownView() = default;
  TopDownView(engine::Vector2 windowSize, TrackVec centre, double heading, double pixelsPerMetre);

  // The view of `camera` (nullptr: the world's origin, facing +z).
  [[nodiscard]] static TopDownView Follow(const engine::Camera* camera, engine::Vector2 windowSize);

  [[nodiscard]] engine::Vector2 ToWindow(TrackVec ground) const;
  [[nodiscard]] TrackVec ToGround(engine::Vector2 window) const;
  // Whether a ground box may show in the window.
  [[nodiscard]] bool MayShow(TrackVec min, TrackVec max) const;

  [[nodiscard]] TrackVec centre() const { return centre_; }
  [[nodiscard]] double heading() const { return heading_; }
  [[nodiscard]] double pixelsPerMetre() const { return pixelsPerMetre_; }

 private:
  engine::Vector2 windowSize_{1, 1};
  TrackVec centre_;
  double heading_ = 0;
  double pixelsPerMetre_ = 10;
  TrackVec forward_{0, 1};
  TrackVec right_{1, 0};
};
