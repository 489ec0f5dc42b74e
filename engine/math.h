// Small vector and rotation maths: Y is up, +Z is forward, angles in degrees.
#pragma once

#include <algorithm>
#include <cmath>

namespace ps {

// Provides vector arithmetic and unit-quaternion rotations. Public angles are degrees, converted
// to radians just around the trigonometric calls. Euler angles and look directions are turned into
// quaternions, which are combined by multiplication and applied to vectors with rotate.
inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

struct Vec3 {
  float x = 0, y = 0, z = 0;

  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vec3& operator+=(Vec3 o) { return *this = *this + o; }
  constexpr Vec3& operator-=(Vec3 o) { return *this = *this - o; }
  constexpr bool operator==(const Vec3&) const = default;
};

constexpr Vec3 operator*(float s, Vec3 v) {
  return v * s;
}
constexpr float dot(Vec3 a, Vec3 b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
constexpr Vec3 cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
constexpr Vec3 mul(Vec3 a, Vec3 b) {
  return {a.x * b.x, a.y * b.y, a.z * b.z};
}
inline float length(Vec3 v) {
  return std::sqrt(dot(v, v));
}
inline Vec3 normalized(Vec3 v) {
  // A vector too short to divide by safely becomes exactly zero, which look_rotation tests for.
  float l = length(v);
  return l > 1e-12f ? v / l : Vec3{};
}
// t is not clamped: from 0 to 10, t = 2 gives 20.
constexpr Vec3 lerp(Vec3 a, Vec3 b, float t) {
  return a + (b - a) * t;
}

struct Quat {
  float x = 0, y = 0, z = 0, w = 1;

  // The right operand acts first: rotating by a * b equals rotating by b, then by a.
  constexpr Quat operator*(Quat o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  constexpr bool operator==(const Quat&) const = default;
};

// This is the inverse rotation only for a unit quaternion.
inline Quat conjugate(Quat q) {
  return {-q.x, -q.y, -q.z, q.w};
}

// Needs a unit q. For 90 degrees about Y and v = (0, 0, 1), t is about (1.414, 0, 0), v + t * w is
// (1, 0, 1), and the last cross product adds (0, 0, -1), giving (1, 0, 0).
inline Vec3 rotate(Quat q, Vec3 v) {
  Vec3 u{q.x, q.y, q.z};
  Vec3 t = cross(u, v) * 2.0f;
  return v + t * q.w + cross(u, t);
}

inline Quat angle_axis(float degrees, Vec3 axis) {
  float h = degrees * kDegToRad * 0.5f;
  Vec3 a = normalized(axis) * std::sin(h);
  return {a.x, a.y, a.z, std::cos(h)};
}

// Euler angles (x pitch, y yaw, z roll) applied roll first, then pitch, then yaw.
inline Quat from_euler(Vec3 e) {
  return angle_axis(e.y, {0, 1, 0}) * angle_axis(e.x, {1, 0, 0}) * angle_axis(e.z, {0, 0, 1});
}

inline float wrap_degrees(float a) {
  // fmod keeps the sign, so -30 stays -30 and then becomes 330, while 750 becomes 30.
  a = std::fmod(a, 360.0f);
  return a < 0 ? a + 360.0f : a;
}

// Inverse of from_euler; every angle comes back in [0, 360).
inline Vec3 to_euler(Quat q) {
  float sx = 2.0f * (q.w * q.x - q.y * q.z);
  // Rounding can push the sine just past 1, where asin would return NaN.
  sx = std::clamp(sx, -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  // Near pitch ±90, yaw and roll turn about the same axis, so roll is set to 0 and yaw carries
  // both: pitch 90, yaw 50, roll 20 comes back as (90, 30, 0).
  if (std::fabs(sx) > 0.99999f) {
    y = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
    z = 0;
  } else {
    y = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
    z = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
  }
  return {wrap_degrees(x * kRadToDeg), wrap_degrees(y * kRadToDeg), wrap_degrees(z * kRadToDeg)};
}

// Rotation whose forward (+Z) points along dir, keeping up as close to `up` as it can.
inline Quat look_rotation(Vec3 dir, Vec3 up = {0, 1, 0}) {
  Vec3 f = normalized(dir);
  if (dot(f, f) == 0) return {};
  Vec3 r = cross(up, f);
  // With dir parallel to the default up the cross product vanishes, so the X axis stands in to
  // give a usable right vector.
  if (dot(r, r) < 1e-12f) r = cross({1, 0, 0}, f);
  r = normalized(r);
  Vec3 u = cross(f, r);
  // The columns are where X, Y and Z end up: right, up and forward.
  float m00 = r.x, m01 = u.x, m02 = f.x, m10 = r.y, m11 = u.y, m12 = f.y, m20 = r.z, m21 = u.z, m22 = f.z;
  float tr = m00 + m11 + m22;
  Quat q;
  // Each branch divides by four times a component that is well away from zero. For dir (0, 0, -1)
  // the trace is -1 and m11 is largest, so s = 4 and q = (0, 1, 0, 0), a half turn about Y.
  if (tr > 0) {
    float s = std::sqrt(tr + 1.0f) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q;
}

}  // namespace ps
