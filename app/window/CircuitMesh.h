#pragma once
// The still part of the 3D view, made from the scene's own objects: every
// active renderer without a mesh is a piece of ground, a wall or the line,
// as the circuit builder lays them.
//   - polygon colliders become flat ground at their height in their
//     material's colour: the asphalt with its grain, the grass with mown
//     stripes, gravel, the red and white curbs;
//   - edge colliders become walls a metre high with a lighter top;
//   - box colliders (the start/finish line) are painted on the ground, with
//     a gantry over them and a grandstand beside them.
// The asphalt gets its white edge lines, and distance boards stand before
// the braking zones (RoadDressing; only the 100 m ones at the lowest
// quality). Scenery follows the circuit: trees on the open ground near the
// track, as many as the quality level allows (none at the lowest).
//
// Rebuilt only when what it is made from changes: a layout switched on, a
// colour changed, another scene, another quality level.

#include <cstdint>
#include <vector>

#include "app/window/MeshBuilder.h"

class CircuitMesh {
 public:
  static constexpr float kWallHeight = 1.0F;
  static constexpr float kWallThickness = 0.8F;
  static constexpr float kGantryHeight = 6.0F;

  // True when the mesh was made again this call.
  bool Update(int qualityLevel);

  [[nodiscard]] const MeshBuilder& mesh() const { return mesh_; }
  // Outlines of the road seen from above, for the minimap: (x, z) points.
  [[nodiscard]] const std::vector<std::vector<engine::Vector2>>& road() const { return road_; }
  // The road's centre line (x, z), as RoadDressing finds it: the minimap's
  // one line. Empty when the pieces give none.
  [[nodiscard]] const std::vector<engine::Vector2>& centreLine() const { return centre_; }
  [[nodiscard]] std::size_t treeCount() const { return trees_; }
  [[nodiscard]] std::size_t boardCount() const { return boards_; }
  [[nodiscard]] std::size_t edgeLineCount() const { return edgeLines_; }

 private:
  void Build(int qualityLevel);
  MeshBuilder mesh_;
  std::vector<std::vector<engine::Vector2>> road_;
  std::vector<engine::Vector2> centre_;
  std::uint64_t signature_ = 0;
  std::size_t trees_ = 0;
  std::size_t boards_ = 0;
  std::size_t edgeLines_ = 0;
};
