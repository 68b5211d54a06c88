#pragma once
// Small value types shared by every layer: vectors in world units (metres),
// rotations, colours and screen rectangles.
//
// World axes: x to the right, y up, z forward. The ground is the x–z plane;
// the physics runs in that plane with (x, z) as its two axes.

#include <cmath>
#include <compare>

namespace engine {

constexpr float kPi = 3.14159265358979323846F;
constexpr float kDeg2Rad = kPi / 180.0F;
constexpr float kRad2Deg = 180.0F / kPi;

struct Vector2 {
  float x = 0;
  float y = 0;

  friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
  friend constexpr Vector2 operator*(float s, Vector2 a) { return {a.x * s, a.y * s}; }
  friend constexpr bool operator==(Vector2, Vector2) = default;
  [[nodiscard]] float magnitude() const { return std::sqrt(x * x + y * y); }
  [[nodiscard]] static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
};

struct Vector3 {
  float x = 0;
  float y = 0;
  float z = 0;

  friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
  friend constexpr Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend constexpr Vector3 operator*(float s, Vector3 a) { return {a.x * s, a.y * s, a.z * s}; }
  friend constexpr Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
  constexpr Vector3& operator+=(Vector3 b) { return *this = *this + b; }
  constexpr Vector3& operator-=(Vector3 b) { return *this = *this - b; }
  friend constexpr bool operator==(Vector3, Vector3) = default;

  [[nodiscard]] float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  [[nodiscard]] Vector3 normalized() const {
    const float m = magnitude();
    return m > 1e-6F ? *this / m : Vector3{};
  }
  [[nodiscard]] static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  [[nodiscard]] static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  [[nodiscard]] static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  [[nodiscard]] static constexpr Vector3 one() { return {1, 1, 1}; }
  [[nodiscard]] static constexpr Vector3 up() { return {0, 1, 0}; }
  [[nodiscard]] static constexpr Vector3 forward() { return {0, 0, 1}; }
  [[nodiscard]] static constexpr Vector3 right() { return {1, 0, 0}; }
};

// A rotation as a unit quaternion. Euler angles are in degrees, applied
// roll (z), then pitch (x), then yaw (y).
struct Quaternion {
  float w = 1;
  float x = 0;
  float y = 0;
  float z = 0;

  [[nodiscard]] static constexpr Quaternion identity() { return {}; }
  [[nodiscard]] static Quaternion Euler(float pitchDeg, float yawDeg, float rollDeg);
  [[nodiscard]] static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
  [[nodiscard]] static Quaternion FromAxisAngle(float deg, Vector3 axis);
  [[nodiscard]] Vector3 eulerAngles() const;
  // Heading around the up axis in degrees, 0 facing +z, positive turning towards +x.
  [[nodiscard]] float yaw() const { return eulerAngles().y; }
  [[nodiscard]] Quaternion inverse() const { return {w, -x, -y, -z}; }
  friend Quaternion operator*(Quaternion a, Quaternion b);
  friend Vector3 operator*(Quaternion q, Vector3 v);
  friend constexpr bool operator==(Quaternion, Quaternion) = default;
};

struct Color {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;

  friend constexpr bool operator==(Color, Color) = default;
  [[nodiscard]] static constexpr Color white() { return {1, 1, 1, 1}; }
  [[nodiscard]] static constexpr Color black() { return {0, 0, 0, 1}; }
  [[nodiscard]] static constexpr Color red() { return {1, 0, 0, 1}; }
  [[nodiscard]] static constexpr Color green() { return {0, 1, 0, 1}; }
  [[nodiscard]] static constexpr Color clear() { return {0, 0, 0, 0}; }
};

// A rectangle on the canvas, in canvas pixels, origin at the top left.
struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  [[nodiscard]] constexpr bool Contains(Vector2 p) const {
    return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height;
  }
  [[nodiscard]] constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
  friend constexpr bool operator==(Rect, Rect) = default;
};

[[nodiscard]] constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
[[nodiscard]] constexpr float Clamp01(float v) { return Clamp(v, 0.0F, 1.0F); }
[[nodiscard]] constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

}  // namespace engine
