/*
 * Files each piece under every cell its box touches, so a lookup hashes one cell and returns that
 * cell's list. Insert and Remove walk the same cells through ForEachCell, which is why Remove
 * needs the box given to Insert. Neither limits the walk, so Fits must have accepted the box
 * beforehand.
 */
#include "engine/SurfaceGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::int32_t SurfaceGrid::CellOf(float coordinate) {
  // Floor, not truncation: -0.5 belongs to cell -1, and truncating would make cell 0 twice as
  // wide.
  return static_cast<std::int32_t>(std::floor(coordinate / kCellSize));
}

std::uint64_t SurfaceGrid::KeyOf(std::int32_t x, std::int32_t z) {
  // z passes through an unsigned 32-bit value so that a negative one does not sign-extend over x's
  // half.
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32U) | static_cast<std::uint32_t>(z);
}

bool SurfaceGrid::Fits(const b2AABB& box) {
  const float width = box.upperBound.x - box.lowerBound.x;
  const float depth = box.upperBound.y - box.lowerBound.y;
  // Also keeps out boxes too far out or not finite, whose cells would not fit an int.
  constexpr float kFar = 1e8F;
  // One cell less than kMaxSpan, because a box may start mid-cell: 120 m from 4 to 124 touches
  // cells 0 to 15.
  return width >= 0 && depth >= 0 && width <= kCellSize * (kMaxSpan - 1) && depth <= kCellSize * (kMaxSpan - 1) &&
         std::fabs(box.lowerBound.x) < kFar && std::fabs(box.lowerBound.y) < kFar &&
         std::fabs(box.upperBound.x) < kFar && std::fabs(box.upperBound.y) < kFar;
}

template <class F>
void SurfaceGrid::ForEachCell(const b2AABB& box, F&& f) {
  const std::int32_t x0 = CellOf(box.lowerBound.x);
  const std::int32_t x1 = CellOf(box.upperBound.x);
  const std::int32_t z0 = CellOf(box.lowerBound.y);
  const std::int32_t z1 = CellOf(box.upperBound.y);
  for (std::int32_t x = x0; x <= x1; ++x) {
    for (std::int32_t z = z0; z <= z1; ++z) f(KeyOf(x, z));
  }
}

void SurfaceGrid::Insert(const void* piece, const b2AABB& box) {
  ForEachCell(box, [&](std::uint64_t key) { cells_[key].push_back(Entry{piece, box}); });
}

void SurfaceGrid::Remove(const void* piece, const b2AABB& box) {
  ForEachCell(box, [&](std::uint64_t key) {
    const auto it = cells_.find(key);
    if (it == cells_.end()) return;
    std::erase_if(it->second, [piece](const Entry& e) { return e.piece == piece; });
    if (it->second.empty()) cells_.erase(it);
  });
}

// The span points into the cell's own vector, so use it before the grid changes again.
std::span<const SurfaceGrid::Entry> SurfaceGrid::At(b2Vec2 point) const {
  if (!(std::fabs(point.x) < 1e8F && std::fabs(point.y) < 1e8F)) return {};
  const auto it = cells_.find(KeyOf(CellOf(point.x), CellOf(point.y)));
  if (it == cells_.end()) return {};
  return it->second;
}

}  // namespace engine
