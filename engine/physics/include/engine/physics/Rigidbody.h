#pragma once
// A small 3D rigid body without collision (the motorbike): each physics step it integrates
// gravity, forces and drag into its velocity, moves its object, and turns the object by its
// angular velocity (exact rotation about the angular velocity's axis). The pose lives in the
// transform, so game code may move or turn the object at any time.
//
// Units: world units, seconds, kilograms; the angular velocity is a world-space vector in degrees
// per second (its direction is the axis, counter-clockwise about it positive, like the 2D bodies).

#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

class PhysicsWorld;

enum class ForceMode { Force = 0, Acceleration = 1, Impulse = 2, VelocityChange = 3 };

class Rigidbody : public Component {
 public:
  ~Rigidbody() override;

  Vector3 velocity() const { return m_velocity; }
  void SetVelocity(Vector3 velocity);
  /// World space, degrees per second.
  Vector3 angularVelocity() const { return m_angularVelocity; }
  void SetAngularVelocity(Vector3 degreesPerSecond);

  Vector3 position() const;
  void SetPosition(Vector3 position);
  Quaternion rotation() const;
  void SetRotation(Quaternion rotation);

  float mass() const { return m_mass; }
  /// Must be positive and finite; other values are refused with a log line.
  void SetMass(float kilograms);
  bool useGravity() const { return m_useGravity; }
  void SetUseGravity(bool on) { m_useGravity = on; }
  /// A kinematic body is moved only by game code; the step leaves it alone.
  bool isKinematic() const { return m_isKinematic; }
  void SetIsKinematic(bool on) { m_isKinematic = on; }
  /// Linear and angular damping, 1/s.
  float drag() const { return m_drag; }
  void SetDrag(float drag);
  float angularDrag() const { return m_angularDrag; }
  void SetAngularDrag(float drag);

  /// Applied during the next physics step (Impulse and VelocityChange change the velocity at once).
  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);

  /// One step of `dt` seconds under `gravity`; the physics system calls it.
  void Integrate(float dt, Vector3 gravity);

  /// Fields: mass, drag, angularDrag, useGravity, isKinematic, velocity, angularVelocity.
  void Deserialize(const FieldReader& reader) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  PhysicsWorld* m_world = nullptr;
  Vector3 m_velocity;
  Vector3 m_angularVelocity;
  Vector3 m_force;
  float m_mass = 1.0f;
  float m_drag = 0.0f;
  float m_angularDrag = 0.05f;
  bool m_useGravity = true;
  bool m_isKinematic = false;
};

}  // namespace engine
