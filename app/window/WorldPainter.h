#pragma once
// The world seen from above: every active mesh renderer of the scene, in the
// colour its first material slot resolves to.
//   - A renderer without a mesh paints its object's collider outlines: the
//     circuit's pieces of ground (grass, asphalt, red and white curbs) as
//     polygons, its walls as thick lines, its start/finish line as a box.
//     Ground is laid from the lowest up, so curbs lie on the asphalt on the
//     grass.
//   - A renderer with a mesh paints its mesh bounds' footprint, larger ones
//     first, so a car shows its body, then its windows, wheels and brake
//     calipers on top.
//   - A car nobody dressed with meshes still shows its body box and wheels.

#include <vector>

#include "engine/Math.h"
#include "sim/TrackVec.h"

struct ImDrawList;
class TopDownView;

class WorldPainter {
 public:
  static constexpr double kWallWidth = 0.8;  // metres

  void Draw(ImDrawList& list, const TopDownView& view, engine::Vector2 windowSize) const;
};
