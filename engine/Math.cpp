/*
 * Builds, combines and applies rotations, and turns them back into angles. The half angle goes
 * into each quaternion because applying one multiplies by it twice.
 */
#include "engine/Math.h"

namespace engine {

Quaternion Quaternion::Euler(float pitchDeg, float yawDeg, float rollDeg) {
  // q = yaw(y) * pitch(x) * roll(z), each a turn about its own axis. Cars
  // and wheels are posed this way every step, most of them level.
  const auto half = [](float deg, float& c, float& s) {
    const float a = deg * kDeg2Rad * 0.5F;
    s = std::sin(a);
    c = std::cos(a);
  };
  float cy = 1, sy = 0;
  half(yawDeg, cy, sy);
  const Quaternion qy{cy, 0, sy, 0};
  // A level pose needs only the yaw, which saves two sine pairs and two products.
  if (pitchDeg == 0 && rollDeg == 0) return qy;
  float cx = 1, sx = 0, cz = 1, sz = 0;
  half(pitchDeg, cx, sx);
  half(rollDeg, cz, sz);
  return qy * Quaternion{cx, sx, 0, 0} * Quaternion{cz, 0, 0, sz};
}

Quaternion Quaternion::FromAxisAngle(float deg, Vector3 axis) {
  const Vector3 n = axis.normalized();
  const float half = deg * kDeg2Rad * 0.5F;
  const float s = std::sin(half);
  return {std::cos(half), n.x * s, n.y * s, n.z * s};
}

// Rounding can push the sine of the pitch just past 1, where asin gives NaN, hence the clamp. A
// pitch of -30 comes back as 330.
Vector3 Quaternion::eulerAngles() const {
  // Inverse of Euler() for the yaw-pitch-roll order, angles in [0, 360).
  const float sinPitch = Clamp(2.0F * (w * x - y * z), -1.0F, 1.0F);
  const float pitch = std::asin(sinPitch);
  const float yawRad = std::atan2(2.0F * (w * y + x * z), 1.0F - 2.0F * (x * x + y * y));
  const float rollRad = std::atan2(2.0F * (w * z + x * y), 1.0F - 2.0F * (x * x + z * z));
  auto wrap = [](float deg) {
    float d = std::fmod(deg, 360.0F);
    if (d < 0) d += 360.0F;
    // Angles a hair below a full turn read as 0: -0.0001 wraps to about 359.9999, then to 0.
    if (d >= 359.9995F) d = 0;
    return d;
  };
  return {wrap(pitch * kRad2Deg), wrap(yawRad * kRad2Deg), wrap(rollRad * kRad2Deg)};
}

// The order matters: the product turns by b first, then by a.
Quaternion operator*(Quaternion a, Quaternion b) {
  return {a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z, a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
          a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x, a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w};
}

// Holds for unit quaternions only. With a yaw of 90, (0, 0, 1) gains (1, 0, 0) and (0, 0, -1),
// giving (1, 0, 0).
Vector3 operator*(Quaternion q, Vector3 v) {
  const Vector3 u{q.x, q.y, q.z};
  const Vector3 t = 2.0F * Vector3::Cross(u, v);
  return v + q.w * t + Vector3::Cross(u, t);
}

}  // namespace engine
