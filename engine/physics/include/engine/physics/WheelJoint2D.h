#pragma once
// A wheel joint: the wheel body (`connectedBody`) may turn freely and slide along a sprung
// suspension axis of the body that carries the joint (the Rigidbody2D on the joint's object). An
// optional motor drives the wheel's spin relative to the body towards a target speed, with a
// bounded torque; a motor with target 0 is a brake.
//
// Speeds follow the engine's convention: degrees per second, counter-clockwise positive, so a
// negative motor speed rolls a wheel towards +x. The joint is made once both bodies exist and is
// remade when an anchor, the axis or the connected body changes, so such changes are exact and
// can be undone.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Vector2.h"

class b2Joint;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

struct JointMotor2D {
  /// Target speed of the wheel relative to the body, degrees per second.
  float motorSpeed = 0.0f;
  /// Largest torque the motor may use to reach it, newton metres.
  float maxMotorTorque = 10000.0f;
};

struct JointSuspension2D {
  float dampingRatio = 0.7f;
  /// Spring frequency in hertz of the wheel bouncing against the body (the spring is tuned for
  /// the two bodies' reduced mass, which for a light wheel is about the wheel's own mass, so a
  /// heavy body sags noticeably on a low frequency); 0 leaves the axis without a spring.
  float frequency = 2.0f;
  /// Direction of the suspension axis in the body's frame, degrees; 90 is the body's up.
  float angle = 90.0f;
};

class WheelJoint2D : public Component {
 public:
  WheelJoint2D();
  ~WheelJoint2D() override;

  /// The body carrying the joint: the Rigidbody2D on this object.
  Rigidbody2D* attachedRigidbody() const;
  /// The wheel; nullptr joins the wheel point to a fixed point of the world. A joint whose wheel
  /// has been destroyed stays unconnected (it does not pin the body to the world).
  Rigidbody2D* connectedBody() const { return m_connectedBody.get(); }
  void SetConnectedBody(Rigidbody2D* body);

  /// Joint point in this object's local space.
  Vector2 anchor() const { return m_anchor; }
  void SetAnchor(Vector2 anchor);
  /// Joint point in the connected object's local space (world space without a connected body).
  Vector2 connectedAnchor() const { return m_connectedAnchor; }
  void SetConnectedAnchor(Vector2 anchor);
  /// When true the connected anchor is recomputed, each time the joint is made, as the point of
  /// the connected body now under `anchor`. Off by default, so anchors stay exactly as written.
  bool autoConfigureConnectedAnchor() const { return m_autoConfigure; }
  void SetAutoConfigureConnectedAnchor(bool on);
  /// Whether the two joined bodies collide with each other (off by default).
  bool enableCollision() const { return m_enableCollision; }
  void SetEnableCollision(bool on);

  JointSuspension2D suspension() const { return m_suspension; }
  void SetSuspension(const JointSuspension2D& suspension);
  JointMotor2D motor() const { return m_motor; }
  void SetMotor(const JointMotor2D& motor);
  bool useMotor() const { return m_useMotor; }
  void SetUseMotor(bool on);

  /// Spin of the wheel relative to the body, degrees per second (0 while the joint is not made).
  float jointSpeed() const;
  /// Position of the wheel along the suspension axis, world units.
  float jointTranslation() const;
  float jointLinearSpeed() const;
  /// Force and torque the joint applied in the last step of length `timeStep`.
  Vector2 GetReactionForce(float timeStep) const;
  float GetReactionTorque(float timeStep) const;
  /// True once the Box2D joint exists.
  bool isConnected() const { return m_joint != nullptr; }

  /// Fields: connectedBody (object path), anchor, connectedAnchor, autoConfigureConnectedAnchor,
  /// enableCollision, useMotor, motor {motorSpeed, maxMotorTorque}, suspension {dampingRatio,
  /// frequency, angle}.
  void Deserialize(const FieldReader& reader) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Rigidbody2D;
  friend class PhysicsWorld;

  /// Makes the Box2D joint if both bodies exist; otherwise waits in the world's queue.
  void TryConnect();
  void Disconnect(bool requeue);
  void Reconnect();
  /// Spring stiffness and damping from frequency and damping ratio, for the bodies' current masses.
  void UpdateSpring();
  void ApplyMotor();

  PhysicsWorld* m_world = nullptr;
  b2Joint* m_joint = nullptr;
  bool m_queued = false;
  bool m_warned = false;

  Ref<Rigidbody2D> m_connectedBody;
  bool m_toWorld = true;  // no connected body was given
  Vector2 m_anchor;
  Vector2 m_connectedAnchor;
  bool m_autoConfigure = false;
  bool m_enableCollision = false;
  JointSuspension2D m_suspension;
  JointMotor2D m_motor;
  bool m_useMotor = false;
};

}  // namespace engine
