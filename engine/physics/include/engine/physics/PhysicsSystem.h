#pragma once
// The physics of one engine: the Box2D world of the 2D bodies, the small 3D bodies, the layer
// collision matrix and the queries. It is made on first use (the first body, collider or query)
// and added to the engine's frame loop, which calls Step at every fixed step, after the
// components' FixedUpdate and before routines waiting for the end of the step.
//
// One step, in order:
//   attach colliders and joints still waiting for their bodies
//   push transforms moved by game code into their bodies (and colliders' shapes)
//   Box2D step (velocity iterations 8, position iterations 3 by default)
//   write body poses back to the transforms, parents before children
//   integrate the 3D bodies
//   trigger enter/exit calls on the components

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {

class PhysicsWorld;

class PhysicsSystem : public ISystem {
 public:
  /// The physics system of `engine`, made and added to its loop on first use; the engine owns it.
  static PhysicsSystem& Of(Engine& engine);
  /// Of(Engine::Current()).
  static PhysicsSystem& Current();

  PhysicsSystem();
  ~PhysicsSystem() override;
  PhysicsSystem(const PhysicsSystem&) = delete;
  PhysicsSystem& operator=(const PhysicsSystem&) = delete;

  void OnFixedStep(float dt) override { Step(dt); }
  /// One physics step of `dt` seconds (what the frame loop runs at each fixed step).
  void Step(float dt);

  Vector2 gravity() const;
  void SetGravity(Vector2 gravity);
  /// Gravity of the 3D bodies, (0, -9.81, 0) by default.
  Vector3 gravity3D() const;
  void SetGravity3D(Vector3 gravity);
  int velocityIterations() const;
  int positionIterations() const;
  void SetIterations(int velocityIterations, int positionIterations);
  bool queriesHitTriggers() const;
  void SetQueriesHitTriggers(bool hit);
  /// True while some body asks for continuous collision detection.
  bool continuousPhysics() const;

  void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  bool GetIgnoreLayerCollision(int layer1, int layer2) const;
  int GetLayerCollisionMask(int layer) const;

  RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask);
  std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance, int layerMask);
  /// See Physics2D::OverlapAreaAll.
  std::vector<Collider2D*> OverlapAreaAll(Vector2 pointA, Vector2 pointB, int layerMask);

  /// Number of Box2D bodies (rigid bodies plus the static bodies of lone colliders).
  int bodyCount() const;

  /// The implementation, for the physics components.
  PhysicsWorld& world() { return *m_world; }

 private:
  std::unique_ptr<PhysicsWorld> m_world;
};

}  // namespace engine
