/*
 * Splits a triangle list into ground cells and tells, for a given camera, which stretches of the
 * list to draw. Sort copies the vertices so that the triangles of one cell lie side by side and
 * the oversized ones come last; Visible then only hands out ranges into that copy. The ranges
 * count into the vertices of the latest Sort, so a buffer filled after an earlier one must be
 * refilled before they are used.
 */
#include "app/window/ChunkedMesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <utility>

using engine::Vector3;

namespace {

Vector3 At(const MeshVertex& v) { return {v.position[0], v.position[1], v.position[2]}; }

// Whether a box lies wholly outside one of the view's planes (so nothing of it is seen).
bool OutsideView(const CameraMatrices::Matrix& m, Vector3 lo, Vector3 hi) {
  std::array<std::array<float, 4>, 8> clip{};
  for (int i = 0; i < 8; ++i) {
    const Vector3 p{(i & 1) != 0 ? hi.x : lo.x, (i & 2) != 0 ? hi.y : lo.y, (i & 4) != 0 ? hi.z : lo.z};
    for (int row = 0; row < 4; ++row) {
      // The matrix is read by columns: element 4 * column + row, the last column being the
      // translation.
      clip[i][row] = m[row] * p.x + m[4 + row] * p.y + m[8 + row] * p.z + m[12 + row];
    }
  }
  // -w <= x, y, z <= w for what is seen: a plane every corner is beyond hides the box.
  for (int axis = 0; axis < 3; ++axis) {
    for (const float sign : {-1.0F, 1.0F}) {
      bool allOut = true;
      for (const auto& c : clip) {
        if (sign * c[axis] <= c[3]) {
          allOut = false;
          break;
        }
      }
      if (allOut) return true;
    }
  }
  // A box near a corner of the view can pass although nothing of it shows; that only costs some
  // drawing.
  return false;
}

}  // namespace

void ChunkedMesh::Sort(const MeshBuilder& mesh) {
  const std::vector<MeshVertex>& in = mesh.vertices();
  vertices_.clear();
  cells_.clear();
  vertices_.reserve(in.size());
  // Cell of each triangle, by the cell of its first corner; wide ones to the last range.
  std::map<std::pair<int, int>, std::vector<std::size_t>> byCell;
  std::vector<std::size_t> wide;
  // Leftover vertices that make no full triangle are skipped.
  for (std::size_t t = 0; t + 2 < in.size(); t += 3) {
    const Vector3 a = At(in[t]);
    const Vector3 b = At(in[t + 1]);
    const Vector3 c = At(in[t + 2]);
    const float spanX = std::max({a.x, b.x, c.x}) - std::min({a.x, b.x, c.x});
    const float spanZ = std::max({a.z, b.z, c.z}) - std::min({a.z, b.z, c.z});
    if (spanX > kCellSize || spanZ > kCellSize) {
      wide.push_back(t);
      continue;
    }
    // The triangle's middle picks the cell, so corners may stick out of it; the bounds are
    // therefore taken from the corners, not from the cell.
    const Vector3 mid = (a + b + c) / 3.0F;
    // Floor keeps the cells equally wide across zero: x = -30 falls in cell -1, x = 30 in cell 0.
    byCell[{static_cast<int>(std::floor(mid.x / kCellSize)), static_cast<int>(std::floor(mid.z / kCellSize))}]
        .push_back(t);
  }
  auto copy = [&](std::size_t t, Vector3& lo, Vector3& hi) {
    for (std::size_t k = 0; k < 3; ++k) {
      const MeshVertex& v = in[t + k];
      vertices_.push_back(v);
      const Vector3 p = At(v);
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
  };
  for (const auto& [key, triangles] : byCell) {
    Cell cell;
    cell.range.first = vertices_.size();
    // The bounds start inside out, so the first vertex sets both ends.
    cell.min = {1e30F, 1e30F, 1e30F};
    cell.max = {-1e30F, -1e30F, -1e30F};
    for (const std::size_t t : triangles) copy(t, cell.min, cell.max);
    cell.range.count = vertices_.size() - cell.range.first;
    cells_.push_back(cell);
  }
  always_.first = vertices_.size();
  Vector3 lo{};
  Vector3 hi{};
  for (const std::size_t t : wide) copy(t, lo, hi);
  always_.count = vertices_.size() - always_.first;
}

std::vector<ChunkedMesh::Range> ChunkedMesh::Visible(const CameraMatrices::Matrix& viewProjection,
                                                     Vector3 eye) const {
  std::vector<std::pair<float, Range>> seen;
  for (const Cell& cell : cells_) {
    if (OutsideView(viewProjection, cell.min, cell.max)) continue;
    const Vector3 d = (cell.min + cell.max) * 0.5F - eye;
    // Squared distances sort the same way and need no root.
    seen.emplace_back(Vector3::Dot(d, d), cell.range);
  }
  std::sort(seen.begin(), seen.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Range> out;
  out.reserve(seen.size() + 1);
  for (const auto& [distance, range] : seen) out.push_back(range);
  if (always_.count > 0) out.push_back(always_);
  return out;
}
