/*
 * Moves an object in 3D without Box2D. AddForce gathers forces in m_force or changes the velocity
 * directly, and Integrate turns both into a new pose that it writes straight to the Transform,
 * which is the only place the pose is kept. The body is listed with PhysicsWorld from OnEnable
 * until OnDisable or destruction.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>
#include <string>

#include "DesignerFields.h"
#include "PhysicsWorld.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
bool IsFinite3(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

Rigidbody::~Rigidbody() {
  // m_world stays set after OnDisable, so RemoveBody3D can be called here for a body that was
  // already taken out.
  if (m_world) m_world->RemoveBody3D(this);
}

void Rigidbody::OnEnable() {
  if (!m_world) m_world = &PhysicsWorld::Current();
  m_world->AddBody3D(this);
}

void Rigidbody::OnDisable() {
  if (m_world) m_world->RemoveBody3D(this);
}

void Rigidbody::SetVelocity(Vector3 velocity) {
  if (IsFinite3(velocity)) m_velocity = velocity;
}

void Rigidbody::SetAngularVelocity(Vector3 degreesPerSecond) {
  if (IsFinite3(degreesPerSecond)) m_angularVelocity = degreesPerSecond;
}

Vector3 Rigidbody::position() const { return transform().position(); }

void Rigidbody::SetPosition(Vector3 position) {
  if (IsFinite3(position)) transform().SetPosition(position);
}

Quaternion Rigidbody::rotation() const { return transform().rotation(); }

void Rigidbody::SetRotation(Quaternion rotation) { transform().SetRotation(rotation); }

void Rigidbody::SetMass(float kilograms) {
  // Written as a negated test so that NaN, which fails every comparison, is refused too.
  if (!(kilograms > 0.0f) || !std::isfinite(kilograms)) {
    Log::Warning("Rigidbody on \"" + gameObject().name() + "\": a mass must be positive; keeping " +
                 std::to_string(m_mass));
    return;
  }
  m_mass = kilograms;
}

void Rigidbody::SetDrag(float drag) {
  if (drag >= 0.0f && std::isfinite(drag)) m_drag = drag;
}

void Rigidbody::SetAngularDrag(float drag) {
  if (drag >= 0.0f && std::isfinite(drag)) m_angularDrag = drag;
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  if (!IsFinite3(force)) return;
  // The first two wait in m_force and are scaled by the time step; the last two act on the
  // velocity at once. With mass 2 and a value of 10, Force adds 0.1 over a step of 0.02, while
  // Impulse adds 5.
  switch (mode) {
    case ForceMode::Force: m_force += force; break;
    case ForceMode::Acceleration: m_force += force * m_mass; break;
    case ForceMode::Impulse: m_velocity += force / m_mass; break;
    case ForceMode::VelocityChange: m_velocity += force; break;
  }
}

void Rigidbody::Integrate(float dt, Vector3 gravity) {
  const Vector3 force = m_force;
  // Cleared before the kinematic exit, so forces added while kinematic do not pile up and burst
  // out later.
  m_force = Vector3::zero();
  if (m_isKinematic) return;
  Vector3 acceleration = force / m_mass;
  if (m_useGravity) acceleration += gravity;
  // The velocity is updated before the position uses it, which keeps springs and orbits steadier
  // than moving with the old velocity.
  m_velocity += acceleration * dt;
  // The clamp makes strong drag stop the body instead of reversing it: drag 60 at a step of 0.02
  // gives -0.2, taken as 0.
  m_velocity *= Mathf::Clamp01(1.0f - m_drag * dt);
  m_angularVelocity *= Mathf::Clamp01(1.0f - m_angularDrag * dt);

  const bool moving = m_velocity.sqrMagnitude() > 0.0f;
  const float spin = m_angularVelocity.magnitude();
  // A body at rest leaves the Transform unwritten.
  if (!moving && spin == 0.0f) return;
  Transform& t = transform();
  const Vector3 p = t.position() + m_velocity * dt;
  Quaternion q = t.rotation();
  // Exact rotation by the angle swept this step about the angular velocity's axis.
  if (spin > 0.0f) q = (Quaternion::AngleAxis(spin * dt, m_angularVelocity / spin) * q).normalized();
  t.SetPositionAndRotation(p, q);
}

void Rigidbody::Deserialize(const FieldReader& reader) {
  ReadNonNegative(reader, "mass", m_mass, true);
  ReadNonNegative(reader, "drag", m_drag);
  ReadNonNegative(reader, "angularDrag", m_angularDrag);
  reader.Read("useGravity", m_useGravity);
  reader.Read("isKinematic", m_isKinematic);
  reader.Read("velocity", m_velocity);
  reader.Read("angularVelocity", m_angularVelocity);
}

}  // namespace engine
