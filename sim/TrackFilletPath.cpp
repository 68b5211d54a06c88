/*
 * Turns a closed ring of corner nodes into arcs and straights, then answers where an arc length
 * lies and which arc length is nearest a point. Build measures each node's fillet, checks that
 * neighbouring arcs fit, and only then lays the pieces end to end with a running s. Lookups by s
 * go through pieceAt, which relies on that ascending order and on length_; nearestS works the
 * other way and tries every piece. A turn of exactly 0 marks a straight.
 */
#include "sim/TrackFilletPath.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <utility>

namespace {

// The vector v turned by `angle` radians, positive towards the right.
TrackVec rotate(TrackVec v, double angle) {
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  return {v.x * c + v.z * s, v.z * c - v.x * s};
}

double signedAngle(TrackVec from, TrackVec to) {
  // Both terms scale with the two lengths, so the inputs need not be unit vectors; nearestS passes
  // raw radii.
  return std::atan2(TrackVec::Cross(from, to), TrackVec::Dot(from, to));
}

// A node whose road turns back by more than this cannot be rounded.
constexpr double kMaxTurn = 175.0 * std::numbers::pi / 180.0;

engine::DataResult<TrackFilletPath> Refuse(std::string why) {
  return engine::DataResult<TrackFilletPath>::Fail({.message = std::move(why)});
}

}  // namespace

engine::DataResult<TrackFilletPath> TrackFilletPath::Build(const std::vector<CircuitNode>& nodes) {
  const std::size_t n = nodes.size();
  if (n < 3) return Refuse("a layout needs at least three nodes");

  struct Fillet {
    TrackVec in, out;  // tangent points on the incoming and outgoing straights
    TrackVec din;
    double turn = 0;
    double tangentLength = 0;
  };
  std::vector<Fillet> fillets(n);
  for (std::size_t i = 0; i < n; ++i) {
    const CircuitNode& prev = nodes[(i + n - 1) % n];
    const CircuitNode& node = nodes[i];
    const CircuitNode& next = nodes[(i + 1) % n];
    const TrackVec din = node.at - prev.at;
    const TrackVec dout = next.at - node.at;
    if (din.length() < 1e-6) return Refuse("nodes " + prev.name + " and " + node.name + " coincide");
    Fillet& f = fillets[i];
    f.din = din.normalized();
    f.turn = signedAngle(f.din, dout.normalized());
    if (std::abs(f.turn) > kMaxTurn) return Refuse("the road turns back on itself at node " + node.name);
    // Distance from the node back to where the arc touches the straight: radius 20 and a 90 degree
    // turn give 20 * tan(45) = 20. It grows without bound towards 180 degrees, hence the limit
    // above.
    f.tangentLength = node.radius * std::tan(std::abs(f.turn) / 2);
    f.in = node.at - f.din * f.tangentLength;
    f.out = node.at + dout.normalized() * f.tangentLength;
  }
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t j = (i + 1) % n;
    const double edge = TrackVec::Distance(nodes[i].at, nodes[j].at);
    // Each edge must hold the tangent lengths of both its ends; an exact fit passes and leaves no
    // straight between the arcs.
    if (fillets[i].tangentLength + fillets[j].tangentLength > edge + 1e-9) {
      return Refuse("the arcs of nodes " + nodes[i].name + " and " + nodes[j].name +
                    " overlap: the straight between them is too short for their radii");
    }
  }

  TrackFilletPath path;
  double s = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const Fillet& f = fillets[i];
    if (std::abs(f.turn) > 1e-9) {
      const double arc = nodes[i].radius * std::abs(f.turn);
      const TrackVec center = f.in + f.din.right() * (f.turn > 0 ? nodes[i].radius : -nodes[i].radius);
      path.pieces_.push_back(
          {.s0 = s, .length = arc, .start = f.in, .direction = f.din, .turn = f.turn, .center = center});
      path.corners_.push_back({.node = nodes[i].name,
                               .sStart = s,
                               .sEnd = s + arc,
                               .turn = f.turn,
                               .radius = nodes[i].radius,
                               .center = center,
                               .curbs = nodes[i].curbs});
      s += arc;
    }
    const TrackVec next = fillets[(i + 1) % n].in;
    const double straight = TrackVec::Distance(f.out, next);
    if (straight > 1e-9) {
      path.pieces_.push_back({.s0 = s, .length = straight, .start = f.out, .direction = (next - f.out).normalized()});
      s += straight;
    }
  }
  path.length_ = s;
  return {std::move(path), {}};
}

double TrackFilletPath::wrap(double s) const {
  // fmod keeps the sign of s: on a lap of 100, s = -30 stays -30 and needs the lap added to become
  // 70.
  double w = std::fmod(s, length_);
  if (w < 0) w += length_;
  return w;
}

// Rewrites s from a lap position into an offset within the returned piece, which the callers then
// use. With pieces starting at 0, 31.4 and 80, s = 50 finds the second and becomes 18.6; the clamp
// absorbs rounding at the joins.
const TrackFilletPath::Piece& TrackFilletPath::pieceAt(double& s) const {
  s = wrap(s);
  auto it = std::upper_bound(pieces_.begin(), pieces_.end(), s, [](double v, const Piece& p) { return v < p.s0; });
  const Piece& piece = it == pieces_.begin() ? pieces_.front() : *std::prev(it);
  s = std::clamp(s - piece.s0, 0.0, piece.length);
  return piece;
}

TrackVec TrackFilletPath::pointAt(double s) const {
  const Piece& p = pieceAt(s);
  if (p.turn == 0) return p.start + p.direction * s;
  return p.center + rotate(p.start - p.center, p.turn * s / p.length);
}

TrackVec TrackFilletPath::tangentAt(double s) const {
  const Piece& p = pieceAt(s);
  if (p.turn == 0) return p.direction;
  return rotate(p.direction, p.turn * s / p.length);
}

double TrackFilletPath::curvatureAt(double s) const {
  const Piece& p = pieceAt(s);
  return p.turn == 0 ? 0.0 : p.turn / p.length;
}

double TrackFilletPath::nearestS(TrackVec q) const {
  double bestS = 0;
  double bestDistance = std::numeric_limits<double>::infinity();
  for (const Piece& p : pieces_) {
    double local = 0;
    if (p.turn == 0) {
      local = std::clamp(TrackVec::Dot(q - p.start, p.direction), 0.0, p.length);
    } else {
      // Angle travelled from the arc's start to the radial line through q.
      const double angle = signedAngle(p.start - p.center, q - p.center);
      // Angle and turn share a sign within the arc, so the quotient is the fraction travelled for
      // left and right turns alike: -0.4 / -1.6 is 0.25. Outside the arc the clamp picks an end.
      local = std::clamp(angle / p.turn, 0.0, 1.0) * p.length;
    }
    const double s = p.s0 + local;
    const double d = TrackVec::Distance(pointAt(s), q);
    if (d < bestDistance) {
      bestDistance = d;
      bestS = s;
    }
  }
  // The end of the last piece equals the lap length and wraps to 0.
  return wrap(bestS);
}
