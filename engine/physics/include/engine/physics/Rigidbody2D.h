#pragma once
// A 2D rigid body simulated by the physics system. The body is made from its object's world pose
// when the component is enabled and removed when it is disabled or destroyed; after every physics
// step the body's pose is written back to the object's transform, and a transform moved by game
// code is pushed into the body before the next step.
//
// Units: world units (metres), seconds, kilograms. Angles are in degrees and angular speeds in
// degrees per second, counter-clockwise positive (a wheel rolling towards +x turns clockwise,
// negative). Forces are in newtons, torques in newton metres.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Vector2.h"

class b2Body;

namespace engine {

class Collider2D;
class PhysicsWorld;

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
inline constexpr EnumName<RigidbodyType2D> kRigidbodyType2DNames[] = {{"Dynamic", RigidbodyType2D::Dynamic}, {"Kinematic", RigidbodyType2D::Kinematic}, {"Static", RigidbodyType2D::Static}};
enum class ForceMode2D { Force = 0, Impulse = 1 };
/// Discrete is the default; Continuous turns on swept collision for this body (and continuous
/// detection against static geometry for the whole world, which costs about half of every step).
enum class CollisionDetectionMode2D { Discrete = 0, Continuous = 1 };
inline constexpr EnumName<CollisionDetectionMode2D> kCollisionDetectionMode2DNames[] = {{"Discrete", CollisionDetectionMode2D::Discrete}, {"Continuous", CollisionDetectionMode2D::Continuous}};
enum class RigidbodySleepMode2D { NeverSleep = 0, StartAwake = 1, StartAsleep = 2 };
inline constexpr EnumName<RigidbodySleepMode2D> kRigidbodySleepMode2DNames[] = {{"NeverSleep", RigidbodySleepMode2D::NeverSleep}, {"StartAwake", RigidbodySleepMode2D::StartAwake}, {"StartAsleep", RigidbodySleepMode2D::StartAsleep}};
/// Only None is supported: the transform shows the pose of the last physics step.
enum class RigidbodyInterpolation2D { None = 0 };
inline constexpr EnumName<RigidbodyInterpolation2D> kRigidbodyInterpolation2DNames[] = {{"None", RigidbodyInterpolation2D::None}};

class Rigidbody2D : public Component {
 public:
  Rigidbody2D();
  ~Rigidbody2D() override;

  // Pose and motion. Setting places the body directly (no sweep), e.g. for network correction;
  // the transform follows after the next physics step.
  Vector2 position() const;
  void SetPosition(Vector2 position);
  float rotation() const;
  void SetRotation(float degrees);
  Vector2 velocity() const;
  void SetVelocity(Vector2 velocity);
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);

  // Mass. With useAutoMass the mass comes from the colliders' density and area; otherwise `mass`
  // is used and the colliders only give the distribution (centre and inertia).
  float mass() const;
  void SetMass(float kilograms);
  bool useAutoMass() const { return m_useAutoMass; }
  void SetUseAutoMass(bool useAutoMass);
  /// Centre of mass in the body's own frame (unscaled, relative to the object's origin).
  Vector2 centerOfMass() const;
  /// Overrides the centre computed from the colliders; kept until ResetCenterOfMass.
  void SetCenterOfMass(Vector2 local);
  void ResetCenterOfMass();
  Vector2 worldCenterOfMass() const;
  /// Rotational inertia about the centre of mass, kg m².
  float inertia() const;
  void SetInertia(float inertia);
  void ResetInertia();

  // Forces, applied during the next physics step (impulses change the velocity at once).
  void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
  /// A force in the body's own frame.
  void AddRelativeForce(Vector2 localForce, ForceMode2D mode = ForceMode2D::Force);
  void AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

  // Conversions between world space and the body's own frame (no scale).
  /// World point to the body's frame.
  Vector2 GetPoint(Vector2 worldPoint) const;
  /// Body-frame point to world space.
  Vector2 GetRelativePoint(Vector2 localPoint) const;
  /// World vector to the body's frame.
  Vector2 GetVector(Vector2 worldVector) const;
  /// Body-frame vector to world space.
  Vector2 GetRelativeVector(Vector2 localVector) const;
  Vector2 GetPointVelocity(Vector2 worldPoint) const;
  Vector2 GetRelativePointVelocity(Vector2 localPoint) const;

  // Settings.
  RigidbodyType2D bodyType() const { return m_bodyType; }
  void SetBodyType(RigidbodyType2D type);
  bool isKinematic() const { return m_bodyType == RigidbodyType2D::Kinematic; }
  float gravityScale() const { return m_gravityScale; }
  void SetGravityScale(float scale);
  /// Linear damping, 1/s.
  float drag() const { return m_drag; }
  void SetDrag(float drag);
  float angularDrag() const { return m_angularDrag; }
  void SetAngularDrag(float drag);
  bool freezeRotation() const { return m_freezeRotation; }
  void SetFreezeRotation(bool freeze);
  CollisionDetectionMode2D collisionDetectionMode() const { return m_collisionDetection; }
  void SetCollisionDetectionMode(CollisionDetectionMode2D mode);
  RigidbodySleepMode2D sleepMode() const { return m_sleepMode; }
  void SetSleepMode(RigidbodySleepMode2D mode);
  RigidbodyInterpolation2D interpolation() const { return RigidbodyInterpolation2D::None; }
  /// When false the body stays but takes no part in the simulation, contacts or queries.
  bool simulated() const { return m_simulated; }
  void SetSimulated(bool simulated);

  bool IsSleeping() const;
  bool IsAwake() const { return !IsSleeping(); }
  void Sleep();
  void WakeUp();

  /// The colliders whose shapes are on this body.
  const std::vector<Collider2D*>& attachedColliders() const { return m_colliders; }
  int attachedColliderCount() const { return static_cast<int>(m_colliders.size()); }

  /// Fields: bodyType, mass, useAutoMass, drag, angularDrag, gravityScale, freezeRotation,
  /// collisionDetectionMode, sleepMode, interpolation, simulated, centerOfMass, inertia, velocity,
  /// angularVelocity. Enumerations by name ("Kinematic") or number.
  void Deserialize(const FieldReader& reader) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Collider2D;
  friend class WheelJoint2D;
  friend class PhysicsWorld;

  void CreateBody();
  void DestroyBody();
  /// Recomputes mass, centre and inertia after a change of colliders or of the mass settings.
  void ApplyMassData();
  void AttachCollider(Collider2D* collider);
  void DetachCollider(Collider2D* collider);

  PhysicsWorld* m_world = nullptr;
  b2Body* m_body = nullptr;
  std::vector<Collider2D*> m_colliders;
  std::uint64_t m_syncedVersion = 0;  // transform version after the last push or write-back
  float m_z = 0.0f;                   // the object's z, kept through write-backs
  int m_depth = 0;                    // number of ancestors, for parents-first write-back
  bool m_placedByCode = false;        // SetPosition/SetRotation: write the pose back even at rest
  bool m_destroying = false;

  RigidbodyType2D m_bodyType = RigidbodyType2D::Dynamic;
  float m_mass = 1.0f;
  bool m_useAutoMass = false;
  float m_drag = 0.0f;
  float m_angularDrag = 0.05f;
  float m_gravityScale = 1.0f;
  bool m_freezeRotation = false;
  bool m_simulated = true;
  CollisionDetectionMode2D m_collisionDetection = CollisionDetectionMode2D::Discrete;
  RigidbodySleepMode2D m_sleepMode = RigidbodySleepMode2D::StartAwake;
  std::optional<Vector2> m_centerOfMass;
  std::optional<float> m_inertia;
  // Motion while there is no body (before enabling, after disabling).
  Vector2 m_velocity;
  float m_angularVelocity = 0.0f;
};

}  // namespace engine
