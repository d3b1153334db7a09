#pragma once
// The 2D physics queries and settings of the current engine, as static calls for game code:
//
//   RaycastHit2D hit = Physics2D::Raycast(origin, Vector2(0, -1), 100.0f, floorMask);
//   if (hit) place(hit.point);
//   Physics2D::IgnoreLayerCollision(Layers::NameToLayer("Vehicle 0"), Layers::NameToLayer("Vehicle 1"));
//
// Each engine has its own settings (see PhysicsSystem); these calls reach Engine::Current()'s.

#include <vector>

#include "engine/core/Mathf.h"
#include "engine/core/Vector2.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {

class Collider2D;

class Physics2D {
 public:
  static constexpr int AllLayers = ~0;
  /// Every layer but "Ignore Raycast" (layer 2).
  static constexpr int DefaultRaycastLayers = ~(1 << 2);

  /// The closest collider on the layers of `layerMask` hit by the ray; a miss reads as false.
  /// `direction` need not be normalised; a zero direction or a negative distance hits nothing.
  static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = Mathf::Infinity,
                              int layerMask = DefaultRaycastLayers);
  /// Every collider hit, nearest first.
  static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = Mathf::Infinity,
                                              int layerMask = DefaultRaycastLayers);

  /// Every collider on the layers of `layerMask` whose shapes overlap the box with corners
  /// `pointA` and `pointB` (any two opposite corners), triggers included when queries hit them;
  /// each collider once. A box that is not finite overlaps nothing.
  static std::vector<Collider2D*> OverlapAreaAll(Vector2 pointA, Vector2 pointB, int layerMask = DefaultRaycastLayers);

  /// The collision matrix: whether colliders on these two layers pass through each other.
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);
  /// Bit mask of the layers `layer` collides with.
  static int GetLayerCollisionMask(int layer);

  static Vector2 gravity();
  static void SetGravity(Vector2 gravity);
  /// Whether raycasts report triggers (true by default).
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);
};

}  // namespace engine
