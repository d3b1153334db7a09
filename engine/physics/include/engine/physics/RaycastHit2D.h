#pragma once
// The result of a 2D raycast. A miss reads as false and has every field zero: point (0, 0), no
// collider.

#include "engine/core/Vector2.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

struct RaycastHit2D {
  Vector2 point;
  /// Surface normal at the hit, facing the ray's origin.
  Vector2 normal;
  /// From the origin to the point, world units.
  float distance = 0.0f;
  /// distance / the length cast (the given distance, or the world's reach for an infinite ray).
  float fraction = 0.0f;
  Collider2D* collider = nullptr;
  Rigidbody2D* rigidbody = nullptr;

  explicit operator bool() const { return collider != nullptr; }
};

}  // namespace engine
