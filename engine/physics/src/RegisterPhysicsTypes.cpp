/*
 * Enters seven physics components and one asset type in TypeRegistry, each under a string spelled
 * like its class; Rigidbody is the 3D body, and the material alone goes in through AddAsset.
 */
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Physics.h"

namespace engine {

void RegisterPhysicsTypes() {
  TypeRegistry::AddComponent<Rigidbody2D>("Rigidbody2D");
  TypeRegistry::AddComponent<CircleCollider2D>("CircleCollider2D");
  TypeRegistry::AddComponent<BoxCollider2D>("BoxCollider2D");
  TypeRegistry::AddComponent<PolygonCollider2D>("PolygonCollider2D");
  TypeRegistry::AddComponent<EdgeCollider2D>("EdgeCollider2D");
  TypeRegistry::AddComponent<WheelJoint2D>("WheelJoint2D");
  TypeRegistry::AddComponent<Rigidbody>("Rigidbody");
  TypeRegistry::AddAsset<PhysicsMaterial2D>("PhysicsMaterial2D");
}

}  // namespace engine
