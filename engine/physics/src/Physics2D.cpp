/*
 * Gives game code static access to 2D queries and settings by forwarding to the current engine's
 * PhysicsSystem. The system is looked up on each call, so no state is kept here and settings
 * belong to that engine's physics. The lookup installs a missing system, so even a getter can
 * create the physics world.
 */
#include "engine/physics/Physics2D.h"

#include "engine/physics/PhysicsSystem.h"

namespace engine {

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
  return PhysicsSystem::Current().Raycast(origin, direction, distance, layerMask);
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance, int layerMask) {
  return PhysicsSystem::Current().RaycastAll(origin, direction, distance, layerMask);
}

std::vector<Collider2D*> Physics2D::OverlapAreaAll(Vector2 pointA, Vector2 pointB, int layerMask) {
  return PhysicsSystem::Current().OverlapAreaAll(pointA, pointB, layerMask);
}

void Physics2D::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  PhysicsSystem::Current().IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layer1, int layer2) {
  return PhysicsSystem::Current().GetIgnoreLayerCollision(layer1, layer2);
}

// Bit b stands for layer b: with everything else at its default, ignoring layers 0 and 1 makes
// layer 0's mask 0xFFFFFFFD, returned as -3.
int Physics2D::GetLayerCollisionMask(int layer) { return PhysicsSystem::Current().GetLayerCollisionMask(layer); }

Vector2 Physics2D::gravity() { return PhysicsSystem::Current().gravity(); }

void Physics2D::SetGravity(Vector2 gravity) { PhysicsSystem::Current().SetGravity(gravity); }

bool Physics2D::queriesHitTriggers() { return PhysicsSystem::Current().queriesHitTriggers(); }

void Physics2D::SetQueriesHitTriggers(bool hit) { PhysicsSystem::Current().SetQueriesHitTriggers(hit); }

}  // namespace engine
