/*
 * Drives a Box2D body that lives from OnEnable to OnDisable or destruction. The fields hold the
 * settings: setters store a value and pass it on if a body exists, and CreateBody builds a new
 * body from them. While the body exists, pose and velocities are read from it, and DestroyBody
 * copies the velocities back. Colliders and wheel joints hang on the body, so they are moved onto
 * it after it is made and released before it is freed. Mass settings all go through ApplyMassData,
 * which replaces Box2D's own figures.
 */
#include "engine/physics/Rigidbody2D.h"

#include <cmath>
#include <string>

#include "Box2DConvert.h"
#include "DesignerFields.h"
#include "PhysicsWorld.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/Units.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/WheelJoint2D.h"

namespace engine {

namespace {

b2BodyType ToB2(RigidbodyType2D type) {
  switch (type) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    case RigidbodyType2D::Dynamic: break;
  }
  return b2_dynamicBody;
}

// Counts the ancestors: 0 for a root object, 2 for a grandchild.
int Depth(const Transform& t) {
  int depth = 0;
  for (const Transform* p = t.parent(); p; p = p->parent()) ++depth;
  return depth;
}

// The body's pose when it exists, else its object's.
b2Transform PoseOf(const b2Body* body, const Transform& t) {
  if (body) return body->GetTransform();
  const Vector3 p = t.position();
  return b2Transform({p.x, p.y}, b2Rot(PlanarAngle(t.rotation())));
}

}  // namespace

Rigidbody2D::Rigidbody2D() = default;

Rigidbody2D::~Rigidbody2D() { DestroyBody(); }

void Rigidbody2D::OnEnable() {
  // The world is looked up once and kept, so a body made after a later enable goes into the same
  // world.
  if (!m_world) m_world = &PhysicsWorld::Current();
  CreateBody();
}

void Rigidbody2D::OnDisable() { DestroyBody(); }

void Rigidbody2D::CreateBody() {
  if (m_body || !m_world) return;
  const Transform& t = transform();
  Vector3 p = t.position();
  float angle = PlanarAngle(t.rotation());
  // Box2D asserts on a body definition whose position or angle is NaN or infinite. Only the body
  // falls back to the origin; the transform is not changed here.
  if (!IsFinite(p.xy()) || !IsFinite(angle)) {
    Log::Warning("Rigidbody2D on \"" + gameObject().name() + "\": the object's place is not finite; the body starts "
                 "at the origin");
    p = Vector3::zero();
    angle = 0.0f;
  }
  b2BodyDef def;
  def.type = ToB2(m_bodyType);
  def.position.Set(p.x, p.y);
  def.angle = angle;
  def.linearVelocity = engine::ToB2(m_velocity);
  // Angles are in degrees on this side and in radians in Box2D, so each crossing converts: 180
  // becomes about 3.14.
  def.angularVelocity = Units::DegreesToRadians(m_angularVelocity);
  def.linearDamping = m_drag;
  def.angularDamping = m_angularDrag;
  def.gravityScale = m_gravityScale;
  def.fixedRotation = m_freezeRotation;
  def.bullet = m_collisionDetection == CollisionDetectionMode2D::Continuous;
  def.allowSleep = m_sleepMode != RigidbodySleepMode2D::NeverSleep;
  def.awake = m_sleepMode != RigidbodySleepMode2D::StartAsleep;
  def.enabled = m_simulated;
  // Leads from the Box2D body back to this component.
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
  m_body = m_world->world().CreateBody(&def);
  // Box2D works in the plane, so the object's z has to be kept aside.
  m_z = p.z;
  // Notes which version of the transform the body's pose was taken from.
  m_syncedVersion = t.version();
  m_depth = Depth(t);
  m_world->AddBody(this);
  // The +1 here and in SetCollisionDetectionMode must be matched by a -1 there or in DestroyBody,
  // or the world's count drifts.
  if (def.bullet) m_world->CountContinuousBody(+1);
  // Sets the chosen mass even for a body that gets no collider.
  ApplyMassData();

  // Colliders below that were waiting for this body, or sitting on a body further up or on their
  // own static one, move onto it.
  for (Collider2D* c : gameObject().GetComponentsInChildren<Collider2D>()) {
    // FindRigidbody decides who owns a collider, so one that belongs to another body stays where
    // it is. Those without a world are left alone as well.
    if (!c->m_world || c->m_rigidbody == this || c->FindRigidbody() != this) continue;
    c->Detach(false);
    c->Attach();
  }
  // Comes last because a joint's spring is computed from the body masses, which should be settled
  // by then.
  m_world->Flush();  // joints waiting for this body
}

void Rigidbody2D::DestroyBody() {
  if (!m_body) return;
  // Makes ApplyMassData return early, so the detaching below does not recompute the mass of a body
  // that is about to go.
  m_destroying = true;
  // Saved while the body can still be asked: velocity() then answers from the fields, and the next
  // CreateBody starts with the same motion.
  m_velocity = FromB2(m_body->GetLinearVelocity());
  m_angularVelocity = Units::RadiansToDegrees(m_body->GetAngularVelocity());
  // Box2D would free the joints with the body behind their components' backs.
  std::vector<WheelJoint2D*> joints;
  // Collected first, since destroying a joint also frees the edge this loop is standing on.
  for (b2JointEdge* je = m_body->GetJointList(); je; je = je->next) joints.push_back(WheelJointOf(je->joint));
  // Passing true queues each joint again, so it can be remade when the body comes back.
  for (WheelJoint2D* j : joints)
    if (j) j->Disconnect(true);
  // A copy, because DetachCollider erases from m_colliders and would upset a loop over the
  // original.
  auto colliders = m_colliders;
  for (Collider2D* c : colliders) c->Detach(true);
  if (m_collisionDetection == CollisionDetectionMode2D::Continuous) m_world->CountContinuousBody(-1);
  m_world->world().DestroyBody(m_body);
  m_body = nullptr;
  m_world->RemoveBody(this);
  m_destroying = false;
}

// The mass is read from the body's fixtures, not from m_colliders. A collider's fixtures must
// therefore be on the body before this call, and off it before DetachCollider.
void Rigidbody2D::AttachCollider(Collider2D* collider) {
  m_colliders.push_back(collider);
  ApplyMassData();
}

void Rigidbody2D::DetachCollider(Collider2D* collider) {
  std::erase(m_colliders, collider);
  ApplyMassData();
}

// Works out mass, centre and inertia from the fixtures, applies the overrides and writes the
// result over Box2D's own. It has to run after every change to the fixtures, the mass settings,
// the body type or the frozen rotation. Static and kinematic bodies are skipped, as Box2D gives
// them no mass.
void Rigidbody2D::ApplyMassData() {
  if (!m_body || m_destroying || m_bodyType != RigidbodyType2D::Dynamic) return;
  // The colliders give the distribution: by density, or by area when no collider has a density.
  auto sum = [&](bool byDensity, float& mass, b2Vec2& center, float& inertiaAtOrigin) {
    mass = 0.0f;
    center.SetZero();
    inertiaAtOrigin = 0.0f;
    for (b2Fixture* f = m_body->GetFixtureList(); f; f = f->GetNext()) {
      const float density = byDensity ? f->GetDensity() : 1.0f;
      if (density <= 0.0f) continue;
      b2MassData md;
      f->GetShape()->ComputeMass(&md, density);
      mass += md.mass;
      center += md.mass * md.center;
      // ComputeMass gives the inertia about the body's origin, not the shape's centre, so the
      // shares can simply be added.
      inertiaAtOrigin += md.I;
    }
  };
  float shapeMass = 0.0f, inertiaAtOrigin = 0.0f;
  b2Vec2 weighted;
  sum(true, shapeMass, weighted, inertiaAtOrigin);
  // Kept before the second pass overwrites shapeMass, because auto mass must know whether the
  // densities gave anything.
  const float densityMass = shapeMass;
  if (shapeMass <= 0.0f) sum(false, shapeMass, weighted, inertiaAtOrigin);

  b2Vec2 center(0.0f, 0.0f);
  float inertiaAtCenter = 0.0f;
  if (shapeMass > 0.0f) {
    center = (1.0f / shapeMass) * weighted;
    // Parallel axis theorem, from the origin to the centre of mass: mass 2 with its centre 3 away
    // and 20 about the origin leaves 20 - 2 * 9 = 2.
    inertiaAtCenter = inertiaAtOrigin - shapeMass * b2Dot(center, center);
  }
  // Auto mass takes the sum from the densities, or 1 when no shape has any; a mass found by area
  // is never used as the mass itself.
  const float mass = m_useAutoMass ? (densityMass > 0.0f ? densityMass : 1.0f) : m_mass;
  // Inertia grows in step with mass: shapes that add up to 2 in a body of mass 10 have theirs
  // multiplied by 5.
  if (shapeMass > 0.0f) inertiaAtCenter *= mass / shapeMass;
  if (m_centerOfMass) center = engine::ToB2(*m_centerOfMass);
  // Applied after the scaling, so an inertia set by code is used as given.
  if (m_inertia) inertiaAtCenter = *m_inertia;

  b2MassData data;
  data.mass = mass;
  data.center = center;
  // SetMassData expects the inertia about the origin, so the shift is added back, now with the
  // final mass and centre: 2 + 2 * 9 = 20 in the example above.
  data.I = inertiaAtCenter + mass * b2Dot(center, center);
  m_body->SetMassData(&data);

  // The suspension springs were tuned for the old masses.
  for (b2JointEdge* je = m_body->GetJointList(); je; je = je->next)
    if (WheelJoint2D* j = WheelJointOf(je->joint)) j->UpdateSpring();
}

Vector2 Rigidbody2D::position() const {
  if (m_body) return FromB2(m_body->GetPosition());
  return transform().position().xy();
}

void Rigidbody2D::SetPosition(Vector2 position) {
  if (!IsFinite(position)) {
    Log::Warning("Rigidbody2D on \"" + gameObject().name() + "\": ignoring a position that is not finite");
    return;
  }
  // Without a body the transform holds the pose, and CreateBody will start from it. The object's z
  // is kept.
  if (!m_body) {
    transform().SetPosition({position.x, position.y, transform().position().z});
    return;
  }
  m_body->SetTransform(engine::ToB2(position), m_body->GetAngle());
  // Box2D does not wake a body that is moved this way, so a sleeping one could stay hanging in
  // mid-air.
  m_body->SetAwake(true);
  // The transform has not been written at this point; the flag records that code, not the
  // simulation, moved the body.
  m_placedByCode = true;
}

float Rigidbody2D::rotation() const {
  if (m_body) return Units::RadiansToDegrees(m_body->GetAngle());
  return Units::RadiansToDegrees(PlanarAngle(transform().rotation()));
}

void Rigidbody2D::SetRotation(float degrees) {
  if (!IsFinite(degrees)) {
    Log::Warning("Rigidbody2D on \"" + gameObject().name() + "\": ignoring a rotation that is not finite");
    return;
  }
  if (!m_body) {
    transform().SetRotation(PlanarRotation(Units::DegreesToRadians(degrees)));
    return;
  }
  m_body->SetTransform(m_body->GetPosition(), Units::DegreesToRadians(degrees));
  m_body->SetAwake(true);
  m_placedByCode = true;
}

Vector2 Rigidbody2D::velocity() const { return m_body ? FromB2(m_body->GetLinearVelocity()) : m_velocity; }

void Rigidbody2D::SetVelocity(Vector2 velocity) {
  if (!IsFinite(velocity)) {
    Log::Warning("Rigidbody2D on \"" + gameObject().name() + "\": ignoring a velocity that is not finite");
    return;
  }
  // The field serves while there is no body. With one, the simulation moves on and m_velocity
  // falls behind, so velocity() asks the body.
  m_velocity = velocity;
  if (m_body) m_body->SetLinearVelocity(engine::ToB2(velocity));
}

float Rigidbody2D::angularVelocity() const {
  return m_body ? Units::RadiansToDegrees(m_body->GetAngularVelocity()) : m_angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  if (!IsFinite(degreesPerSecond)) {
    Log::Warning("Rigidbody2D on \"" + gameObject().name() + "\": ignoring an angular velocity that is not finite");
    return;
  }
  m_angularVelocity = degreesPerSecond;
  if (m_body) m_body->SetAngularVelocity(Units::DegreesToRadians(degreesPerSecond));
}

float Rigidbody2D::mass() const {
  if (m_body && m_bodyType == RigidbodyType2D::Dynamic) return m_body->GetMass();
  // Auto mass needs fixtures to add up, so without a dynamic body the answer is 0 and not m_mass.
  return m_useAutoMass ? 0.0f : m_mass;
}

void Rigidbody2D::SetMass(float kilograms) {
  if (!(kilograms > 0.0f) || !std::isfinite(kilograms)) {
    Log::Warning("Rigidbody2D on \"" + gameObject().name() + "\": a mass must be positive; keeping " +
                 std::to_string(m_mass));
    return;
  }
  if (kilograms == m_mass) return;
  // With auto mass on, this value is stored but has no effect until auto mass is switched off.
  m_mass = kilograms;
  ApplyMassData();
}

void Rigidbody2D::SetUseAutoMass(bool useAutoMass) {
  if (useAutoMass == m_useAutoMass) return;
  m_useAutoMass = useAutoMass;
  ApplyMassData();
}

Vector2 Rigidbody2D::centerOfMass() const {
  if (m_body && m_bodyType == RigidbodyType2D::Dynamic) return FromB2(m_body->GetLocalCenter());
  return m_centerOfMass.value_or(Vector2{});
}

void Rigidbody2D::SetCenterOfMass(Vector2 local) {
  if (!IsFinite(local)) return;
  // Car code sets the same centre every step: nothing to do then.
  if (m_centerOfMass && *m_centerOfMass == local) return;
  m_centerOfMass = local;
  ApplyMassData();
}

void Rigidbody2D::ResetCenterOfMass() {
  if (!m_centerOfMass) return;
  m_centerOfMass.reset();
  ApplyMassData();
}

Vector2 Rigidbody2D::worldCenterOfMass() const { return GetRelativePoint(centerOfMass()); }

float Rigidbody2D::inertia() const {
  if (!m_body || m_bodyType != RigidbodyType2D::Dynamic) return m_inertia.value_or(0.0f);
  const b2Vec2 c = m_body->GetLocalCenter();
  // Undoes the shift made at the end of ApplyMassData, so a value given to SetInertia comes back.
  // With frozen rotation Box2D holds no inertia and this gives 0.
  return m_body->GetInertia() - m_body->GetMass() * b2Dot(c, c);
}

void Rigidbody2D::SetInertia(float inertia) {
  if (!(inertia > 0.0f) || !std::isfinite(inertia)) {
    Log::Warning("Rigidbody2D on \"" + gameObject().name() + "\": an inertia must be positive");
    return;
  }
  m_inertia = inertia;
  ApplyMassData();
}

void Rigidbody2D::ResetInertia() {
  if (!m_inertia) return;
  m_inertia.reset();
  ApplyMassData();
}

// An impulse changes the velocity at once, 6 on a mass of 2 adding 3, while a force works through
// the time step. Without a body either one is dropped, not kept for later. The true passed to
// Box2D wakes the body.
void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
  if (!m_body || !IsFinite(force)) return;
  if (mode == ForceMode2D::Impulse)
    m_body->ApplyLinearImpulseToCenter(engine::ToB2(force), true);
  else
    m_body->ApplyForceToCenter(engine::ToB2(force), true);
}

void Rigidbody2D::AddRelativeForce(Vector2 localForce, ForceMode2D mode) {
  AddForce(GetRelativeVector(localForce), mode);
}

// Away from the centre of mass the push also turns the body: a force of (0, 10) applied 2 to the
// right of the centre makes a torque of 20.
void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode) {
  if (!m_body || !IsFinite(force) || !IsFinite(worldPoint)) return;
  if (mode == ForceMode2D::Impulse)
    m_body->ApplyLinearImpulse(engine::ToB2(force), engine::ToB2(worldPoint), true);
  else
    m_body->ApplyForce(engine::ToB2(force), engine::ToB2(worldPoint), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (!m_body || !IsFinite(torque)) return;
  if (mode == ForceMode2D::Impulse)
    m_body->ApplyAngularImpulse(torque, true);
  else
    m_body->ApplyTorque(torque, true);
}

// World to body space, the inverse of GetRelativePoint: for an unrotated body at (1, 1), the world
// point (3, 1) becomes (2, 0). The object's scale plays no part.
Vector2 Rigidbody2D::GetPoint(Vector2 worldPoint) const {
  return FromB2(b2MulT(PoseOf(m_body, transform()), engine::ToB2(worldPoint)));
}

Vector2 Rigidbody2D::GetRelativePoint(Vector2 localPoint) const {
  return FromB2(b2Mul(PoseOf(m_body, transform()), engine::ToB2(localPoint)));
}

// Uses only the rotation, as a direction does not change with the body's position.
Vector2 Rigidbody2D::GetVector(Vector2 worldVector) const {
  return FromB2(b2MulT(PoseOf(m_body, transform()).q, engine::ToB2(worldVector)));
}

Vector2 Rigidbody2D::GetRelativeVector(Vector2 localVector) const {
  return FromB2(b2Mul(PoseOf(m_body, transform()).q, engine::ToB2(localVector)));
}

Vector2 Rigidbody2D::GetPointVelocity(Vector2 worldPoint) const {
  // Without a body the stored spin is left out, so each point gets the same velocity.
  if (!m_body) return m_velocity;
  return FromB2(m_body->GetLinearVelocityFromWorldPoint(engine::ToB2(worldPoint)));
}

Vector2 Rigidbody2D::GetRelativePointVelocity(Vector2 localPoint) const {
  if (!m_body) return m_velocity;
  return FromB2(m_body->GetLinearVelocityFromLocalPoint(engine::ToB2(localPoint)));
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  if (type == m_bodyType) return;
  m_bodyType = type;
  if (!m_body) return;
  m_body->SetType(ToB2(type));
  // SetType makes Box2D recompute the mass from the densities, so the chosen mass must be put
  // back.
  ApplyMassData();
}

void Rigidbody2D::SetGravityScale(float scale) {
  if (!IsFinite(scale)) return;
  m_gravityScale = scale;
  if (m_body) m_body->SetGravityScale(scale);
}

void Rigidbody2D::SetDrag(float drag) {
  if (!(drag >= 0.0f) || !std::isfinite(drag)) return;
  m_drag = drag;
  if (m_body) m_body->SetLinearDamping(drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
  if (!(drag >= 0.0f) || !std::isfinite(drag)) return;
  m_angularDrag = drag;
  if (m_body) m_body->SetAngularDamping(drag);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
  if (freeze == m_freezeRotation) return;
  m_freezeRotation = freeze;
  if (!m_body) return;
  m_body->SetFixedRotation(freeze);  // Box2D recomputes the mass from densities here
  ApplyMassData();
}

void Rigidbody2D::SetCollisionDetectionMode(CollisionDetectionMode2D mode) {
  // Besides saving work, this keeps the world's count right: a repeated mode must not be counted
  // twice. Without a body nothing is counted until CreateBody.
  if (mode == m_collisionDetection) return;
  m_collisionDetection = mode;
  if (!m_body) return;
  const bool continuous = mode == CollisionDetectionMode2D::Continuous;
  m_body->SetBullet(continuous);
  m_world->CountContinuousBody(continuous ? +1 : -1);
}

void Rigidbody2D::SetSleepMode(RigidbodySleepMode2D mode) {
  m_sleepMode = mode;
  // StartAsleep matters only when the body is created; here it merely allows sleep, as any mode
  // but NeverSleep does.
  if (m_body) m_body->SetSleepingAllowed(mode != RigidbodySleepMode2D::NeverSleep);
}

void Rigidbody2D::SetSimulated(bool simulated) {
  if (simulated == m_simulated) return;
  m_simulated = simulated;
  if (m_body) m_body->SetEnabled(simulated);
}

bool Rigidbody2D::IsSleeping() const {
  if (m_body) return !m_body->IsAwake();
  // Without a body, tells whether the next one would start asleep.
  return m_sleepMode == RigidbodySleepMode2D::StartAsleep;
}

void Rigidbody2D::Sleep() {
  if (m_body) m_body->SetAwake(false);
}

void Rigidbody2D::WakeUp() {
  if (m_body) m_body->SetAwake(true);
}

// Fills the fields without telling an existing body, so the values are meant to be in place before
// CreateBody reads them.
void Rigidbody2D::Deserialize(const FieldReader& reader) {
  reader.ReadEnum("bodyType", m_bodyType, kRigidbodyType2DNames);
  ReadNonNegative(reader, "mass", m_mass, true);
  reader.Read("useAutoMass", m_useAutoMass);
  ReadNonNegative(reader, "drag", m_drag);
  ReadNonNegative(reader, "angularDrag", m_angularDrag);
  reader.Read("gravityScale", m_gravityScale);
  reader.Read("freezeRotation", m_freezeRotation);
  reader.ReadEnum("collisionDetectionMode", m_collisionDetection, kCollisionDetectionMode2DNames);
  reader.ReadEnum("sleepMode", m_sleepMode, kRigidbodySleepMode2DNames);
  // Only None is known: the transform shows the last physics step.
  RigidbodyInterpolation2D interpolation = RigidbodyInterpolation2D::None;
  reader.ReadEnum("interpolation", interpolation, kRigidbodyInterpolation2DNames);
  reader.Read("simulated", m_simulated);
  if (reader.Has("centerOfMass")) {
    // Starts as NaN so that a failed read leaves the centre unset; starting from (0, 0) would turn
    // the failure into a real override.
    Vector2 c{std::nanf(""), 0.0f};
    reader.Read("centerOfMass", c);
    if (IsFinite(c)) m_centerOfMass = c;
  }
  if (reader.Has("inertia")) {
    // Zero plays the same part here: it is no valid inertia, so m_inertia is set only by a
    // successful read.
    float inertia = 0.0f;
    ReadNonNegative(reader, "inertia", inertia, true);
    if (inertia > 0.0f) m_inertia = inertia;
  }
  reader.Read("velocity", m_velocity);
  reader.Read("angularVelocity", m_angularVelocity);
}

}  // namespace engine
