#pragma once
// The circuit's triangles sorted into square cells of the ground, each with
// its bounds, so a frame draws only the cells the camera can see: most of a
// circuit lies behind the driver or beside the screen, and a software
// renderer pays for every triangle it is handed, seen or not. Triangles
// wider than a cell (the grass under everything) go into one last range that
// is always drawn. Within a cell the triangles keep their order (the
// circuit's ground last, see CircuitMesh).
//
//   ChunkedMesh chunks;
//   chunks.Sort(circuit.mesh());        // once per rebuilt mesh; upload chunks.vertices()
//   for (const auto& range : chunks.Visible(camera.viewProjection(), camera.eye())) ...

#include <cstddef>
#include <vector>

#include "app/window/CameraMatrices.h"
#include "app/window/MeshBuilder.h"

class ChunkedMesh {
 public:
  static constexpr float kCellSize = 60.0F;  // metres

  struct Range {
    std::size_t first = 0;  // vertex
    std::size_t count = 0;
  };

  void Sort(const MeshBuilder& mesh);

  [[nodiscard]] const std::vector<MeshVertex>& vertices() const { return vertices_; }
  // The ranges of the cells in view, nearest to `eye` first (what is near
  // hides what is far), the always-drawn range last.
  [[nodiscard]] std::vector<Range> Visible(const CameraMatrices::Matrix& viewProjection, engine::Vector3 eye) const;
  [[nodiscard]] std::size_t cellCount() const { return cells_.size(); }

 private:
  struct Cell {
    Range range;
    engine::Vector3 min;
    engine::Vector3 max;
  };
  std::vector<MeshVertex> vertices_;
  std::vector<Cell> cells_;
  Range always_;
};
