#pragma once
// A uniform grid over the ground plane for the surface pieces that stand
// still. Each cell lists the pieces whose boxes reach into it, with the box,
// so a point's lookup reads one short list. A circuit's road is thousands of
// long, overlapping pieces: a tree of their boxes is walked from its root
// down many branches for every wheel, a grid cell is one hash away.
//
// Pieces wider than a few cells each way are not kept here (a field-sized
// piece would fill thousands of cells); the caller keeps those elsewhere.

#include <box2d/b2_collision.h>

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

namespace engine {

class SurfaceGrid {
 public:
  struct Entry {
    const void* piece = nullptr;
    b2AABB box;
  };

  static constexpr float kCellSize = 8.0F;  // metres
  // A piece whose box spans more cells than this along either axis is too big for the grid.
  static constexpr int kMaxSpan = 16;

  // Whether a piece with this box belongs in the grid.
  [[nodiscard]] static bool Fits(const b2AABB& box);
  void Insert(const void* piece, const b2AABB& box);
  // `box` is the one the piece was inserted with.
  void Remove(const void* piece, const b2AABB& box);
  void Clear() { cells_.clear(); }

  // The pieces whose boxes may hold the point, in no particular order, each once.
  [[nodiscard]] std::span<const Entry> At(b2Vec2 point) const;

 private:
  [[nodiscard]] static std::int32_t CellOf(float coordinate);
  [[nodiscard]] static std::uint64_t KeyOf(std::int32_t x, std::int32_t z);
  template <class F>
  static void ForEachCell(const b2AABB& box, F&& f);

  std::unordered_map<std::uint64_t, std::vector<Entry>> cells_;
};

}  // namespace engine
