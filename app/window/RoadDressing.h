#pragma once
// What the road's own outline tells about the circuit, drawn on and beside
// it: white edge lines along the asphalt's outer sides, and distance boards
// (150, 100 and 50 metres: three, two and one stripe) before each braking
// zone, on the outside of the corner they announce, for both directions of
// driving. Worked out from the asphalt pieces alone, as the circuit builder
// lays them: a piece's side is an edge of the road unless another piece lies
// just beyond it; the middles of the sides pieces share make the road's
// centre line, in the pieces' order; a braking zone is where a long straight
// of that line runs into a bend.
//
//   RoadDressing dressing(asphaltOutlines);   // world (x, z) outlines, in the road's order
//   for (const auto& strip : dressing.edgeLines()) ...   // flat quads to lay on the asphalt
//   dressing.BuildBoards(mesh, qualityLevel);            // only the 100 m boards at the lowest level

#include <vector>

#include "app/window/MeshBuilder.h"

class RoadDressing {
 public:
  static constexpr float kLineWidth = 0.18F;      // metres
  static constexpr float kLineInset = 0.35F;      // from the asphalt's edge
  static constexpr float kBoardSetBack = 4.0F;    // from the asphalt's edge
  static constexpr float kStraightBefore = 120;   // metres of straight a braking zone needs
  static constexpr float kBendDegrees = 35;       // turned within the next 60 m

  struct Strip {
    std::vector<engine::Vector2> corners;  // a flat quad on the ground
  };
  struct Board {
    engine::Vector2 at;
    engine::Vector2 facing;  // towards the cars that read it
    int stripes = 0;         // 3: 150 m, 2: 100 m, 1: 50 m
  };

  explicit RoadDressing(const std::vector<std::vector<engine::Vector2>>& asphalt);

  [[nodiscard]] const std::vector<Strip>& edgeLines() const { return lines_; }
  [[nodiscard]] const std::vector<Board>& boards() const { return boards_; }
  // The road's centre line as found.
  [[nodiscard]] const std::vector<engine::Vector2>& centreLine() const { return centre_; }

  // Adds the boards, posts and faces, to `mesh`; the lowest quality level
  // only the 100 m ones.
  void BuildBoards(MeshBuilder& mesh, int qualityLevel) const;

 private:
  void FindBoards(bool reversed);

  std::vector<Strip> lines_;
  std::vector<Board> boards_;
  std::vector<engine::Vector2> centre_;
  std::vector<float> halfWidth_;
};
