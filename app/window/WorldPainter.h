#pragma once
// The world seen from above. In a race scene: the grass, the chosen layout's
// asphalt, its red and white curbs, the start/finish line and the barriers,
// from the circuit's geometry. In every scene: each mesh renderer's footprint
// (its mesh bounds placed by its transform) in the colour its first material
// slot resolves to, larger footprints first, so a car shows its body, then
// its windows, wheels and brake calipers on top.

#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "kit/TrackVec.h"

struct ImDrawList;
class TopDownView;
class TrackGeometry;

class WorldPainter {
 public:
  WorldPainter();
  ~WorldPainter();
  WorldPainter(const WorldPainter&) = delete;
  WorldPainter& operator=(const WorldPainter&) = delete;

  void Draw(ImDrawList& list, const TopDownView& view, engine::Vector2 windowSize);

  // The track drawn now ("" outside a race) and its layout.
  [[nodiscard]] const std::string& trackKey() const { return trackKey_; }
  [[nodiscard]] const std::string& layoutId() const { return layoutId_; }

  struct Shape {
    std::vector<TrackVec> points;  // a convex polygon on the ground
    engine::Color color;
    TrackVec min;
    TrackVec max;
  };

 private:
  // Builds the shapes of the active scene's circuit when the scene or its
  // layout changed since the last frame.
  void UpdateTrack();
  void BuildTrackShapes(const TrackGeometry& geometry, std::size_t layout);
  void DrawShape(ImDrawList& list, const TopDownView& view, const Shape& shape) const;
  void DrawRenderers(ImDrawList& list, const TopDownView& view) const;

  int sceneIndex_ = -1;
  std::string trackKey_;
  std::string layoutId_;
  bool trackMissing_ = false;
  std::vector<Shape> ground_;
  std::vector<std::vector<TrackVec>> barriers_;
};
