#pragma once
// The physics system's insides: the b2World, the components living in it, the queues of
// colliders and joints waiting for their bodies, the layer matrix and the contact events. The
// components register themselves here when enabled and leave when disabled.

#include <memory>
#include <vector>

#include <box2d/box2d.h>

#include "ContactEvents.h"
#include "LayerCollisionMatrix.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {

class Collider2D;
class Engine;
class Rigidbody;
class Rigidbody2D;
class WheelJoint2D;

class PhysicsWorld {
 public:
  /// How far an infinite ray reaches, world units.
  static constexpr float kInfiniteRayLength = 100000.0f;

  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// The world of the current engine's physics system.
  static PhysicsWorld& Current();

  b2World& world() { return *m_world; }
  /// A static body at the origin, for joints connected to the world.
  b2Body& GroundBody();

  void AddBody(Rigidbody2D* body);
  void RemoveBody(Rigidbody2D* body);
  void AddCollider(Collider2D* collider);
  void RemoveCollider(Collider2D* collider);
  void AddBody3D(Rigidbody* body);
  void RemoveBody3D(Rigidbody* body);
  /// Colliders and joints whose bodies are not made yet wait here until the next Flush.
  void Queue(Collider2D* collider);
  void Unqueue(Collider2D* collider);
  void Queue(WheelJoint2D* joint);
  void Unqueue(WheelJoint2D* joint);
  /// A body started (+1) or stopped (-1) asking for continuous collision detection.
  void CountContinuousBody(int delta);
  bool continuousPhysics() const { return m_continuousBodies > 0; }

  /// Attaches what waits in the queues, if its bodies exist now.
  void Flush();
  void Step(float dt);

  Vector2 gravity() const { return FromB2(m_world->GetGravity()); }
  /// Non-finite values are refused with a log line.
  void SetGravity(Vector2 g);
  Vector3 gravity3D() const { return m_gravity3D; }
  void SetGravity3D(Vector3 g);
  int velocityIterations() const { return m_velocityIterations; }
  int positionIterations() const { return m_positionIterations; }
  void SetIterations(int velocity, int position);
  bool queriesHitTriggers() const { return m_queriesHitTriggers; }
  void SetQueriesHitTriggers(bool hit) { m_queriesHitTriggers = hit; }

  const LayerCollisionMatrix& layers() const { return m_layers; }
  void SetLayerCollision(int a, int b, bool collide);

  /// Hits along the ray, nearest first: the nearest one only, or the nearest per collider.
  std::vector<RaycastHit2D> Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask, bool all);
  /// The colliders whose shapes overlap the box with corners a and b, each once, in no set order.
  std::vector<Collider2D*> OverlapArea(Vector2 a, Vector2 b, int layerMask);

 private:
  static Vector2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }
  template <class T>
  static void Enqueue(std::vector<T*>& queue, T* item);
  template <class T>
  static void Dequeue(std::vector<T*>& queue, T* item);
  void PushMovedBodies();
  void WriteBackPoses();
  void DispatchTriggers();

  LayerCollisionMatrix m_layers;
  ContactEvents m_events{m_layers};
  /// How many Box2D steps one step of dt needs so that no body exceeds Box2D's turn limit.
  int SubstepsFor(float dt) const;

  std::unique_ptr<b2World> m_world;
  b2Body* m_ground = nullptr;

  std::vector<Rigidbody2D*> m_bodies;  // sorted parents first before each write-back
  bool m_sortBodies = false;
  std::vector<Collider2D*> m_colliders;
  std::vector<Rigidbody*> m_bodies3D;
  std::vector<Collider2D*> m_queuedColliders;
  std::vector<WheelJoint2D*> m_queuedJoints;
  int m_continuousBodies = 0;

  Vector3 m_gravity3D{0.0f, -9.81f, 0.0f};
  int m_velocityIterations = 8;
  int m_positionIterations = 3;
  bool m_queriesHitTriggers = true;
};

}  // namespace engine
