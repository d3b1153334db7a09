/*
 * Ties the object's Rigidbody2D to another body or to the world with a Box2D wheel joint, which
 * has a sprung axis and a motor. TryConnect makes the joint; if a body is not ready, the component
 * waits in the PhysicsWorld queue, which Rigidbody2D flushes after creating a body. Box2D fixes
 * anchors, axis and the collision flag at creation, so changing them goes through Reconnect, while
 * spring and motor values are updated on the live joint.
 */
#include "engine/physics/WheelJoint2D.h"

#include <algorithm>
#include <cmath>

#include "BodyFrame.h"
#include "Box2DConvert.h"
#include "DesignerFields.h"
#include "PhysicsWorld.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/Units.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {
// Box2D needs a finite target; drive code may ask for an infinite one with no torque (neutral).
constexpr float kMaxMotorSpeed = 1e7f;  // degrees per second

float BoxMotorSpeed(float degreesPerSecond) {
  // Tested first because std::clamp would let NaN through; infinite speeds end at the limit.
  if (std::isnan(degreesPerSecond)) return 0.0f;
  return Units::DegreesToRadians(std::clamp(degreesPerSecond, -kMaxMotorSpeed, kMaxMotorSpeed));
}

// Negative, NaN and infinite torques all become 0, which leaves the motor without any pull.
float BoxMotorTorque(float torque) { return torque > 0.0f && std::isfinite(torque) ? torque : 0.0f; }

// The cast is unchecked and holds because TryConnect makes m_joint from a b2WheelJointDef.
b2WheelJoint* AsWheel(b2Joint* j) { return static_cast<b2WheelJoint*>(j); }
}  // namespace

WheelJoint2D::WheelJoint2D() = default;

WheelJoint2D::~WheelJoint2D() {
  // m_world is null if the component was never enabled, and Disconnect uses it without a test.
  if (m_world) Disconnect(false);
}

void WheelJoint2D::OnEnable() {
  if (!m_world) m_world = &PhysicsWorld::Current();
  TryConnect();
}

void WheelJoint2D::OnDisable() {
  if (m_world) Disconnect(false);
}

Rigidbody2D* WheelJoint2D::attachedRigidbody() const { return GetComponent<Rigidbody2D>(); }

void WheelJoint2D::TryConnect() {
  if (!m_world || m_joint || destroyPending() || !isActiveAndEnabled()) return;
  Rigidbody2D* a = attachedRigidbody();
  Rigidbody2D* b = m_connectedBody.get();
  // A missing own body may still be added, so that case is queued; a joint from a body to itself
  // cannot come right by waiting. m_warned keeps repeated tries from logging the same message.
  if (!a || a == b) {
    if (!m_warned)
      Log::Warning("WheelJoint2D on \"" + gameObject().name() + "\": " +
                   (a ? "the connected body is the joint's own body" : "needs a Rigidbody2D on its object"));
    m_warned = true;
    if (!a) m_world->Queue(this);
    return;
  }
  // An empty m_connectedBody can mean the world or a lost body, and m_toWorld tells them apart.
  if (!b && !m_toWorld) return;  // the wheel is gone
  if (!a->m_body || (b && !b->m_body)) {
    m_world->Queue(this);  // made once both bodies exist
    return;
  }
  m_warned = false;

  b2WheelJointDef def;
  def.bodyA = a->m_body;
  def.bodyB = b ? b->m_body : &m_world->GroundBody();
  // A Box2D body has no scale, so the anchor goes through BodyFrame instead of being passed as it
  // is.
  def.localAnchorA = BodyFrame::Between(transform(), a->transform()).Apply(m_anchor);
  // Puts the connected anchor where the own anchor lies now, so the joint starts without an
  // offset. Joined to the world with the anchor at (2, 1), m_connectedAnchor becomes (2, 1); the
  // result replaces the stored value.
  if (m_autoConfigure) {
    const b2Vec2 world = def.bodyA->GetWorldPoint(def.localAnchorA);
    m_connectedAnchor = b ? b->transform().InverseTransformPoint({world.x, world.y, 0.0f}).xy() : FromB2(world);
  }
  def.localAnchorB = b ? BodyFrame::Between(b->transform(), b->transform()).Apply(m_connectedAnchor)
                       : engine::ToB2(m_connectedAnchor);
  def.localAxisA = DirectionAt(m_suspension.angle);
  def.enableMotor = m_useMotor;
  def.motorSpeed = BoxMotorSpeed(m_motor.motorSpeed);
  def.maxMotorTorque = BoxMotorTorque(m_motor.maxMotorTorque);
  def.collideConnected = m_enableCollision;
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
  // Needs both bodies set in def, as it reads their masses. For an effective mass of 1, a
  // frequency of 2 and a ratio of 0.5 give a stiffness of about 158 and a damping of about 12.6.
  b2LinearStiffness(def.stiffness, def.damping, m_suspension.frequency, m_suspension.dampingRatio, def.bodyA, def.bodyB);
  m_joint = m_world->world().CreateJoint(&def);
}

// Needs m_world. With requeue the joint is made again later, as when a Rigidbody2D loses its body;
// without it the component also leaves the queue.
void WheelJoint2D::Disconnect(bool requeue) {
  m_world->Unqueue(this);
  if (m_joint) {
    m_world->world().DestroyJoint(m_joint);
    m_joint = nullptr;
  }
  if (requeue && !destroyPending() && isActiveAndEnabled()) m_world->Queue(this);
}

void WheelJoint2D::Reconnect() {
  if (!m_joint) return;  // the new values are used when the joint is made
  // No requeue, since TryConnect follows at once and queues the component itself if a body is
  // missing.
  Disconnect(false);
  TryConnect();
}

// Stiffness depends on the masses as well as the frequency, so ApplyMassData calls this after each
// mass change to keep the suspension's feel.
void WheelJoint2D::UpdateSpring() {
  if (!m_joint) return;
  float stiffness = 0.0f, damping = 0.0f;
  b2LinearStiffness(stiffness, damping, m_suspension.frequency, m_suspension.dampingRatio, m_joint->GetBodyA(),
                    m_joint->GetBodyB());
  AsWheel(m_joint)->SetStiffness(stiffness);
  AsWheel(m_joint)->SetDamping(damping);
}

void WheelJoint2D::ApplyMotor() {
  if (!m_joint) return;
  b2WheelJoint* j = AsWheel(m_joint);
  j->EnableMotor(m_useMotor);
  j->SetMotorSpeed(BoxMotorSpeed(m_motor.motorSpeed));
  j->SetMaxMotorTorque(BoxMotorTorque(m_motor.maxMotorTorque));
}

void WheelJoint2D::SetConnectedBody(Rigidbody2D* body) {
  // Null is no repeat when the old body was lost: m_toWorld is still false then, and this call
  // asks for a joint to the world.
  if (body == m_connectedBody.get() && (body || m_toWorld)) return;
  m_connectedBody = body;
  m_toWorld = body == nullptr;
  if (m_joint) {
    Reconnect();
  } else if (m_world && isActiveAndEnabled()) {
    // A new partner deserves its own warning if it is unusable too.
    m_warned = false;
    TryConnect();
  }
}

void WheelJoint2D::SetAnchor(Vector2 anchor) {
  if (!IsFinite(anchor) || anchor == m_anchor) return;
  m_anchor = anchor;
  Reconnect();
}

// Holds only with auto-configure off; otherwise TryConnect works the anchor out afresh and
// overwrites this value.
void WheelJoint2D::SetConnectedAnchor(Vector2 anchor) {
  if (!IsFinite(anchor) || anchor == m_connectedAnchor) return;
  m_connectedAnchor = anchor;
  Reconnect();
}

// Only stored: an existing joint keeps its anchors until it is next made.
void WheelJoint2D::SetAutoConfigureConnectedAnchor(bool on) { m_autoConfigure = on; }

void WheelJoint2D::SetEnableCollision(bool on) {
  if (on == m_enableCollision) return;
  m_enableCollision = on;
  Reconnect();
}

void WheelJoint2D::SetSuspension(const JointSuspension2D& suspension) {
  const bool valid = suspension.frequency >= 0.0f && std::isfinite(suspension.frequency) &&
                     suspension.dampingRatio >= 0.0f && std::isfinite(suspension.dampingRatio) &&
                     std::isfinite(suspension.angle);
  if (!valid) {
    Log::Warning("WheelJoint2D on \"" + gameObject().name() + "\": a suspension needs a frequency and damping "
                 "ratio of 0 or more and a finite angle");
    return;
  }
  // Compared before m_suspension is overwritten, or a new angle would go unnoticed and the joint
  // would keep its old axis.
  const bool axisChanged = suspension.angle != m_suspension.angle;
  m_suspension = suspension;
  if (axisChanged)
    Reconnect();
  else
    UpdateSpring();
}

void WheelJoint2D::SetMotor(const JointMotor2D& motor) {
  m_motor = motor;
  ApplyMotor();
}

void WheelJoint2D::SetUseMotor(bool on) {
  m_useMotor = on;
  ApplyMotor();
}

float WheelJoint2D::jointSpeed() const {
  return m_joint ? Units::RadiansToDegrees(AsWheel(m_joint)->GetJointAngularSpeed()) : 0.0f;
}

float WheelJoint2D::jointTranslation() const { return m_joint ? AsWheel(m_joint)->GetJointTranslation() : 0.0f; }

float WheelJoint2D::jointLinearSpeed() const { return m_joint ? AsWheel(m_joint)->GetJointLinearSpeed() : 0.0f; }

Vector2 WheelJoint2D::GetReactionForce(float timeStep) const {
  // Box2D takes the inverse step to turn the last step's impulse into a force: at 0.02 an impulse
  // of 4 reads as 200. The test also keeps zero and NaN out of the division.
  if (!m_joint || !(timeStep > 0.0f)) return {};
  return FromB2(m_joint->GetReactionForce(1.0f / timeStep));
}

float WheelJoint2D::GetReactionTorque(float timeStep) const {
  if (!m_joint || !(timeStep > 0.0f)) return 0.0f;
  return m_joint->GetReactionTorque(1.0f / timeStep);
}

// Writes the fields directly, not through the setters, so an existing joint does not change until
// it is made again.
void WheelJoint2D::Deserialize(const FieldReader& reader) {
  if (reader.Has("connectedBody")) {
    reader.ReadComponent("connectedBody", m_connectedBody);
    // Only an explicit null joins the world; a path that finds no body leaves the joint unmade.
    m_toWorld = !m_connectedBody && reader.node()["connectedBody"].is_null();
  }
  reader.Read("anchor", m_anchor);
  reader.Read("connectedAnchor", m_connectedAnchor);
  reader.Read("autoConfigureConnectedAnchor", m_autoConfigure);
  reader.Read("enableCollision", m_enableCollision);
  reader.Read("useMotor", m_useMotor);
  // Without this key the motor keeps its present values; the suspension below works the same way.
  if (reader.Has("motor")) {
    const FieldReader motor = reader.Child("motor");
    motor.Read("motorSpeed", m_motor.motorSpeed);
    ReadNonNegative(motor, "maxMotorTorque", m_motor.maxMotorTorque);
  }
  if (reader.Has("suspension")) {
    const FieldReader s = reader.Child("suspension");
    ReadNonNegative(s, "dampingRatio", m_suspension.dampingRatio);
    ReadNonNegative(s, "frequency", m_suspension.frequency);
    s.Read("angle", m_suspension.angle);
  }
}

}  // namespace engine
