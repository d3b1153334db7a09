#pragma once
// Conversions between the engine's types and Box2D's: vectors, planar angles (Box2D works in
// radians, the engine in degrees) and the user data that links Box2D objects to our components.

#include <cmath>
#include <cstdint>

#include <box2d/box2d.h>

#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Units.h"
#include "engine/core/Vector2.h"

namespace engine {

class Collider2D;
class WheelJoint2D;

inline b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
inline Vector2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

inline bool IsFinite(float v) { return std::isfinite(v); }
inline bool IsFinite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

/// The angle about z of a rotation, in radians: the direction its x axis points to in the plane.
inline float PlanarAngle(const Quaternion& q) {
  const float rx = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
  const float ry = 2.0f * (q.x * q.y + q.w * q.z);
  return std::atan2(ry, rx);
}

/// A rotation about z by `radians`.
inline Quaternion PlanarRotation(float radians) {
  const float half = 0.5f * radians;
  return {0.0f, 0.0f, std::sin(half), std::cos(half)};
}

/// The unit vector at `degrees` from +x; exact for multiples of 90.
inline b2Vec2 DirectionAt(float degrees) {
  const double rad = Units::DegreesToRadians(static_cast<double>(degrees));
  auto clean = [](double v) { return std::fabs(v) < 1e-12 ? 0.0f : static_cast<float>(v); };
  return {clean(std::cos(rad)), clean(std::sin(rad))};
}

// Box2D 2.4 only hands out user data through non-const accessors.
inline Collider2D* ColliderOf(const b2Fixture* f) {
  return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}
inline WheelJoint2D* WheelJointOf(b2Joint* j) { return reinterpret_cast<WheelJoint2D*>(j->GetUserData().pointer); }

}  // namespace engine
