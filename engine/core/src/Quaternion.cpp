/*
 * Builds, combines and measures rotations, taking and returning angles in degrees and working in
 * radians. The vector product and Matrix4x4::Rotate rely on unit length, so results that could
 * drift from it are normalized.
 */
#include "engine/core/Quaternion.h"

#include <cmath>

#include "engine/core/Matrix4x4.h"
#include "engine/core/Mathf.h"
#include "engine/core/Units.h"

namespace engine {

// The quaternion holds the half angle: 90 degrees about z gives (0, 0, 0.7071, 0.7071).
Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  Vector3 n = axis.normalized();
  float half = Units::DegreesToRadians(degrees) * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

// The right factor acts first, so the turn goes about z, then x, then y. eulerAngles takes the
// matrix apart by this same order, so the two must change together.
Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
  return AngleAxis(yDeg, Vector3::up()) * AngleAxis(xDeg, Vector3::right()) * AngleAxis(zDeg, Vector3::forward());
}

Quaternion Quaternion::normalized() const {
  float m = std::sqrt(x * x + y * y + z * z + w * w);
  if (m < 1e-12f) return identity();
  return {x / m, y / m, z / m, w / m};
}

Vector3 Quaternion::operator*(Vector3 v) const {
  // v' = v + 2w (u x v) + 2 u x (u x v)
  Vector3 u{x, y, z};
  Vector3 t = Vector3::Cross(u, v) * 2.0f;
  return v + t * w + Vector3::Cross(u, t);
}

Vector3 Quaternion::eulerAngles() const {
  Matrix4x4 r = Matrix4x4::Rotate(*this);
  // In the order used by Euler, m[1][2] is -sin(x). Rounding can push it slightly past 1, where
  // asin would return NaN.
  float sx = Mathf::Clamp(-r.m[1][2], -1.0f, 1.0f);
  float ex = std::asin(sx);
  float ey, ez;
  if (std::fabs(sx) < 0.99999f) {
    ey = std::atan2(r.m[0][2], r.m[2][2]);
    ez = std::atan2(r.m[1][0], r.m[1][1]);
  } else {
    // Near x = 90 or -90 degrees, y and z turn about the same axis, so z is fixed at 0 and y takes
    // the whole turn.
    ey = std::atan2(-r.m[2][0], r.m[0][0]);
    ez = 0.0f;
  }
  auto wrap = [](float rad) {
    float d = Units::RadiansToDegrees(rad);
    d = std::fmod(d, 360.0f);
    if (d < 0) d += 360.0f;
    // Adding 360 to a tiny negative angle can round to exactly 360, which must become 0.
    if (d >= 360.0f) d -= 360.0f;
    return d;
  };
  return {wrap(ex), wrap(ey), wrap(ez)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.normalized();
  if (f.sqrMagnitude() < 1e-12f) return identity();
  Vector3 r = Vector3::Cross(up, f).normalized();
  // With up parallel to forward the cross product has no direction, so the shortest turn from the
  // forward axis is used.
  if (r.sqrMagnitude() < 1e-12f) return FromToRotation(Vector3::forward(), f);
  Vector3 u = Vector3::Cross(f, r);
  // Columns of the rotation matrix are r, u, f.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quaternion q;
  // Each branch divides by a component known to be large. A half turn about x has trace -1 and
  // takes the m00 branch, where s = 4 and x = 1.
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  Vector3 a = from.normalized(), b = to.normalized();
  float d = Vector3::Dot(a, b);
  if (d > 0.999999f) return identity();
  // Opposite vectors have no usable cross product; some axis perpendicular to a serves, and up
  // replaces right when a lies along x.
  if (d < -0.999999f) {
    Vector3 axis = Vector3::Cross(Vector3::right(), a);
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
    return AngleAxis(180.0f, axis);
  }
  Vector3 c = Vector3::Cross(a, b);
  return Quaternion{c.x, c.y, c.z, 1.0f + d}.normalized();
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& bIn, float t) {
  t = Mathf::Clamp01(t);
  Quaternion b = bIn;
  float cosom = Dot(a, b);
  // q and -q are the same rotation; flipping b takes the shorter way round.
  if (cosom < 0) {
    cosom = -cosom;
    b = {-b.x, -b.y, -b.z, -b.w};
  }
  float k0, k1;
  // For nearly equal rotations sin(om) approaches 0, so linear weights are used and the final
  // normalize restores the length.
  if (cosom > 0.9995f) {
    k0 = 1 - t;
    k1 = t;
  } else {
    float om = std::acos(cosom);
    float so = std::sin(om);
    k0 = std::sin((1 - t) * om) / so;
    k1 = std::sin(t * om) / so;
  }
  return Quaternion{a.x * k0 + b.x * k1, a.y * k0 + b.y * k1, a.z * k0 + b.z * k1, a.w * k0 + b.w * k1}.normalized();
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
  float d = std::fabs(Dot(a, b));
  d = d > 1 ? 1 : d;
  return Units::RadiansToDegrees(2.0f * std::acos(d));
}

}  // namespace engine
