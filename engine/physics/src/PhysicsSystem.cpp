/*
 * Connects the engine loop and the public physics calls to the PhysicsWorld it owns. The system is
 * created on first request and installed in the loop's physics slot, where Step advances the
 * world. Layer numbers are checked here before they reach the matrix, while bad gravity, iteration
 * counts and ray inputs are turned away by the world itself.
 */
#include "engine/physics/PhysicsSystem.h"

#include <string>

#include "LayerCollisionMatrix.h"
#include "PhysicsWorld.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// The matrix's Set indexes and shifts by these numbers unchecked, so a bad pair has to stop here.
bool CheckLayers(int a, int b) {
  if (LayerCollisionMatrix::Valid(a) && LayerCollisionMatrix::Valid(b)) return true;
  Log::Error("Physics layer collision: layers must lie between 0 and 31, got " + std::to_string(a) + " and " +
             std::to_string(b));
  return false;
}
}  // namespace

PhysicsSystem& PhysicsSystem::Of(Engine& engine) {
  if (PhysicsSystem* s = engine.FindService<PhysicsSystem>()) return *s;
  return engine.InstallSystem(std::make_shared<PhysicsSystem>(), LoopSlot::Physics);
}

PhysicsSystem& PhysicsSystem::Current() { return Of(Engine::Current()); }

PhysicsSystem::PhysicsSystem() : m_world(std::make_unique<PhysicsWorld>()) {}

// Defined here because destroying the unique_ptr needs the complete PhysicsWorld type.
PhysicsSystem::~PhysicsSystem() = default;

void PhysicsSystem::Step(float dt) { m_world->Step(dt); }

Vector2 PhysicsSystem::gravity() const { return m_world->gravity(); }

void PhysicsSystem::SetGravity(Vector2 gravity) { m_world->SetGravity(gravity); }

Vector3 PhysicsSystem::gravity3D() const { return m_world->gravity3D(); }

void PhysicsSystem::SetGravity3D(Vector3 gravity) { m_world->SetGravity3D(gravity); }

int PhysicsSystem::velocityIterations() const { return m_world->velocityIterations(); }

int PhysicsSystem::positionIterations() const { return m_world->positionIterations(); }

void PhysicsSystem::SetIterations(int velocityIterations, int positionIterations) {
  m_world->SetIterations(velocityIterations, positionIterations);
}

bool PhysicsSystem::queriesHitTriggers() const { return m_world->queriesHitTriggers(); }

void PhysicsSystem::SetQueriesHitTriggers(bool hit) { m_world->SetQueriesHitTriggers(hit); }

bool PhysicsSystem::continuousPhysics() const { return m_world->continuousPhysics(); }

// The matrix stores who collides, hence the negation. The world then refilters its registered
// colliders, so existing contacts follow the change too.
void PhysicsSystem::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  if (CheckLayers(layer1, layer2)) m_world->SetLayerCollision(layer1, layer2, !ignore);
}

// An invalid pair logs an error and returns false, in line with the matrix letting such layers
// collide.
bool PhysicsSystem::GetIgnoreLayerCollision(int layer1, int layer2) const {
  return CheckLayers(layer1, layer2) && !m_world->layers().Collides(layer1, layer2);
}

// An out-of-range layer gives all bits set, which is -1 here, without a log line.
int PhysicsSystem::GetLayerCollisionMask(int layer) const {
  return static_cast<int>(m_world->layers().Mask(layer));
}

// With `all` false the world returns at most one hit, the nearest; a miss becomes a default
// RaycastHit2D.
RaycastHit2D PhysicsSystem::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
  auto hits = m_world->Raycast(origin, direction, distance, layerMask, false);
  return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<Collider2D*> PhysicsSystem::OverlapAreaAll(Vector2 pointA, Vector2 pointB, int layerMask) {
  return m_world->OverlapArea(pointA, pointB, layerMask);
}

std::vector<RaycastHit2D> PhysicsSystem::RaycastAll(Vector2 origin, Vector2 direction, float distance, int layerMask) {
  return m_world->Raycast(origin, direction, distance, layerMask, true);
}

// Counts Box2D bodies, so the ground body adds one once something has asked for it.
int PhysicsSystem::bodyCount() const { return m_world->world().GetBodyCount(); }

}  // namespace engine
