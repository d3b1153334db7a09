/*
 * Links each wheel's joint, body and collider, then drives, measures and dresses the wheels
 * through those handles. Deserialize records joint indices, Awake turns them into handles, and
 * Start needs the colliders to hang rims and tyres on. After that slip is the shared measure:
 * Update turns it into the skid sound's volume and EmitSkidParticles into smoke, both against
 * minSlip. Drive and brake write the same joint motor, so the latest call decides what it does. A
 * wheel without a joint stays in the list, and its methods return zero or do nothing.
 */
#include "vehicles/WheelsBehavior.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Time.h"
#include "engine/core/Units.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "common/BuyableAssetsCollection.h"
#include "vehicles/ObjectLayers.h"

namespace Vehicles {

using engine::Mathf::Clamp01;
using engine::Vector2;
using engine::Vector3;

namespace {
// Both ends count: 20 - 14 + 1 = 7 sizes, the fewest graphics a tyre list may hold.
constexpr int kTyreSizes = WheelsBehavior::MAX_RIM_SIZE - WheelsBehavior::MIN_RIM_SIZE + 1;
constexpr float kRayStartOffset = 0.0001f;
constexpr float kRayLength = 0.1f;
// A motor target beyond this is "as fast as it goes" (neutral asks for an infinite speed).
constexpr float kMaxJointSpeed = 1.0e6f;
}  // namespace

// --- Wheel -------------------------------------------------------------------------------------

float WheelsBehavior::Wheel::rpm() const { return wheelJoint ? std::fabs(engine::Units::DegreesPerSecondToRpm(wheelJoint->jointSpeed())) : 0.0f; }

float WheelsBehavior::Wheel::radius() const {
  if (!collider) return 0.0f;
  Vector3 s = collider->transform().localScale();
  return collider->radius() * std::max(s.x, s.y);
}

bool WheelsBehavior::Wheel::touching() const { return collider && collider->IsTouchingAnything(); }

float WheelsBehavior::Wheel::slip() const {
  if (!touching() || !rigidbody) return 0.0f;
  float v = rigidbody->velocity().magnitude();
  // A body at rest would make the division below fail.
  if (v == 0.0f) return 0.0f;
  // Surface speed over travel speed. With radius 0.5, 20 rad/s and a speed of 5 this is 2, and
  // taking off the sign leaves a slip of 1; at a speed of 10 it is 1 and leaves 0.
  float s = engine::Units::DegreesToRadians(rigidbody->angularVelocity()) * radius() / v;
  return s - engine::Mathf::Sign(s);
}

void WheelsBehavior::Wheel::ApplyMotorTorque(const engine::JointMotor2D& m) {
  if (!motor || !wheelJoint) return;
  engine::JointMotor2D safe = m;
  // NaN is replaced first because it compares false with both limits; an infinite speed becomes
  // the limit with its sign kept.
  safe.motorSpeed = engine::Mathf::Clamp(std::isnan(m.motorSpeed) ? 0.0f : m.motorSpeed, -kMaxJointSpeed, kMaxJointSpeed);
  wheelJoint->SetUseMotor(true);
  wheelJoint->SetMotor(safe);
}

void WheelsBehavior::Wheel::ApplyBrakeTorque(float torque) {
  if (!motor || !wheelJoint) return;
  // A motor that aims for speed 0 holds the wheel back with up to the given torque.
  wheelJoint->SetMotor(engine::JointMotor2D{0.0f, torque});
}

void WheelsBehavior::Wheel::SetFriction(float friction) {
  if (!collider) return;
  // The first call gives the collider its own copy, so cars sharing the material keep theirs.
  collider->material().SetFriction(friction);
  instancedPhysicMat = true;
}

// --- WheelsBehavior ----------------------------------------------------------------------------

void WheelsBehavior::Deserialize(const engine::FieldReader& r) {
  wheels.clear();
  m_jointIndices.clear();
  r.ForEach("wheels", [&](const engine::FieldReader& w, std::size_t) {
    Wheel wheel;
    // Without an index in the data a wheel takes the joint at its own position in the list.
    int joint = static_cast<int>(wheels.size());
    w.Read("wheelJoint", joint);  // index among the wheel joints on this object
    w.Read("motor", wheel.motor);
    w.ReadEnum("brake", wheel.brake, kBrakesNames);
    w.ReadAsset("tires", wheel.tires);
    wheels.push_back(wheel);
    // Kept in step with wheels, since Awake pairs the two lists by position.
    m_jointIndices.push_back(joint);
  });
  r.ReadAsset("skidParticleTemplate", skidParticleTemplate);
  r.ReadAsset("defaultRimTemplate", defaultRimTemplate);
  r.ReadAsset("tires", tires);
  r.ReadComponent("skidSound", skidSound);
  r.Read("downForce", downForce);
  r.Read("minSlip", minSlip);
  r.Read("maxSlip", maxSlip);
  r.Read("slipVolumeLerp", slipVolumeLerp);
  r.Read("emission", emission);
}

void WheelsBehavior::Awake() {
  auto joints = GetComponents<engine::WheelJoint2D>();
  for (std::size_t i = 0; i < wheels.size(); ++i) {
    Wheel& w = wheels[i];
    // A joint that is already set is kept, and an index outside the joints found leaves the wheel
    // without one.
    if (!w.wheelJoint && i < m_jointIndices.size() && m_jointIndices[i] >= 0 &&
        m_jointIndices[i] < static_cast<int>(joints.size()))
      w.wheelJoint = joints[m_jointIndices[i]];
    if (!w.wheelJoint) {
      engine::Log::Error("Wheel " + std::to_string(i) + " of " + gameObject().name() + " has no wheel joint.");
      continue;
    }
    // The joint sits on the car body, so its connected body is the wheel, which carries the
    // collider.
    w.rigidbody = w.wheelJoint->connectedBody();
    w.collider = w.rigidbody ? w.rigidbody->GetComponent<engine::CircleCollider2D>() : nullptr;
  }
}

void WheelsBehavior::Start() {
  if (emission > 0.0f) StartCoroutine(EmitSkidParticles());
  if (skidParticleTemplate) {
    engine::GameObject* fx = engine::Instantiate(*skidParticleTemplate, transform().position(),
                                                 transform().rotation(), &transform());
    // The smoke's emitter may sit below the template's root.
    skidParticle = fx ? fx->GetComponentInChildren<engine::ParticleSystem>() : nullptr;
    // The template's own rate replaces the configured one; the emitting loop reads emission again
    // at every round.
    if (skidParticle) emission = skidParticle->emission.rateOverTime;
  }
  if (defaultRimTemplate) {
    // The rims must exist before they are scaled, as SetRimGraphic leaves new ones at scale one.
    SetRimGraphic(*defaultRimTemplate);
    UpdateRimsSize();
    UpdateWheelsTire();
  }
}

void WheelsBehavior::FixedUpdate() {
  // Follows the car's own down direction, so it tilts with the body. Every wheel gets the full
  // force: two wheels at 100 press with 200 in total.
  Vector3 down = transform().up() * -downForce;
  for (Wheel& w : wheels)
    if (w.rigidbody) w.rigidbody->AddForce({down.x, down.y});
}

void WheelsBehavior::Update() {
  float sum = 0.0f;
  int skidding = 0;
  for (const Wheel& w : wheels) {
    float s = std::fabs(w.slip());
    if (s > minSlip) {
      sum += s;
      ++skidding;
    }
  }
  // The extra 1 avoids dividing by zero when nothing skids, and softens the result. With maxSlip
  // 2, one wheel slipping by 1 gives 1 / 2 / 2 = 0.25, and two such wheels give 2 / 3 / 2 = 0.33.
  float target = Clamp01(sum / static_cast<float>(skidding + 1) / maxSlip);
  // Eases towards the target: with slipVolumeLerp 0.1 a frame of 0.02 s covers a fifth of the
  // remaining distance.
  if (skidSound) skidSound->volume = engine::Mathf::Lerp(skidSound->volume, target, engine::Time::deltaTime() / slipVolumeLerp);
}

engine::Routine WheelsBehavior::EmitSkidParticles() {
  for (;;) {
    // Waiting first means the loop also yields on rounds without a particle system. The lower
    // bound keeps the wait finite, at most 100 seconds.
    co_await engine::WaitForSeconds{1.0f / std::max(emission, 0.01f)};
    if (!skidParticle) continue;
    const Vector3 down = transform().up() * -1.0f;
    for (const Wheel& w : wheels) {
      if (!w.collider || std::fabs(w.slip()) <= minSlip) continue;
      Vector3 centre = w.collider->transform().position();
      // Starts just outside the wheel's circle, so that the short ray looks for the ground and not
      // the wheel's own collider.
      Vector3 origin = centre + down * (w.radius() + kRayStartOffset);
      auto hit = engine::Physics2D::Raycast({origin.x, origin.y}, {down.x, down.y}, kRayLength);
      if (!hit) continue;
      // One particle system serves all wheels: it is moved to each contact point in turn and emits
      // a single particle there.
      skidParticle->transform().SetPosition({hit.point.x, hit.point.y, 0.0f});
      skidParticle->transform().SetForward(transform().up());
      skidParticle->Emit(1);
    }
  }
}

// Driven wheels whose value is 0 still count, so one wheel at 600 rpm and one without a joint
// average 300. Signed values can cancel out: slips of 1 and -1 average 0.
template <class Fn>
float WheelsBehavior::AverageOverDriven(Fn value) const {
  float sum = 0.0f;
  int n = 0;
  for (const Wheel& w : wheels)
    if (w.motor) {
      sum += value(w);
      ++n;
    }
  return n ? sum / static_cast<float>(n) : 0.0f;
}

void WheelsBehavior::ApplyMotorTorque(const engine::JointMotor2D& motor) {
  // The wheel itself skips the call when it is not driven; braking works the same way, while
  // friction reaches each wheel that has a collider.
  for (Wheel& w : wheels) w.ApplyMotorTorque(motor);
}

void WheelsBehavior::ApplyBrakeTorque(float torque) {
  for (Wheel& w : wheels) w.ApplyBrakeTorque(torque);
}

void WheelsBehavior::SetFriction(float friction) {
  for (Wheel& w : wheels) w.SetFriction(friction);
}

float WheelsBehavior::GetMotorWheelsRpm() const {
  return AverageOverDriven([](const Wheel& w) { return w.rpm(); });
}

float WheelsBehavior::GetMotorWheelsSlip() const {
  return AverageOverDriven([](const Wheel& w) { return w.slip(); });
}

float WheelsBehavior::GetMotorWheelsSpeed() const {
  return AverageOverDriven(
      [](const Wheel& w) { return engine::Units::WheelRpmToKmh(w.rpm(), 2.0f * engine::Mathf::PI * w.radius()); });
}

float WheelsBehavior::GetMotorWheelsCircumference() const {
  return AverageOverDriven(
      [](const Wheel& w) { return w.collider ? 2.0f * engine::Mathf::PI * w.collider->radius() : 0.0f; });
}

bool WheelsBehavior::OnTheGround() const {
  for (const Wheel& w : wheels)
    if (w.touching()) return true;
  return false;
}

// Rims are rescaled in place, whereas tyres are replaced, because each size has its own graphic.
void WheelsBehavior::SetRimSize(int size) {
  m_rimSize = size;
  UpdateRimsSize();
  UpdateWheelsTire();
}

engine::GameObject* WheelsBehavior::FitGraphic(Wheel& wheel, const engine::ObjectTemplate& graphic) {
  if (!wheel.collider) return nullptr;
  engine::Transform& holder = wheel.collider->transform();
  engine::GameObject* go = engine::Instantiate(graphic, holder.position(), holder.rotation(), &holder);
  if (!go) return nullptr;
  // Reset relative to the wheel, so the graphic sits at its centre and turns with it.
  go->transform().SetLocalPosition({});
  go->transform().SetLocalRotation(engine::Quaternion::identity());
  go->transform().SetLocalScale(Vector3::one());
  // The graphic takes the car's layer, inactive parts included, so it is drawn with the car.
  SetObjectLayers(*go, engine::Layers::LayerToName(gameObject().layer()), false);
  return go;
}

void WheelsBehavior::SetRimGraphic(const engine::ObjectTemplate& rimTemplate) {
  for (Wheel& w : wheels) {
    if (w.rimGraphic) engine::Object::Destroy(w.rimGraphic.get());
    w.rimGraphic = FitGraphic(w, rimTemplate);
  }
}

void WheelsBehavior::UpdateRimsSize() {
  // Size 16 gives 2 / 6 = 0.333 and a scale of 0.778 + 0.111 = 0.889, which is 16 / 18; size 18
  // comes out at 1. Sizes outside the range get the scale of the nearest end.
  float f = static_cast<float>(m_rimSize - MIN_RIM_SIZE) / static_cast<float>(MAX_RIM_SIZE - MIN_RIM_SIZE);
  float scale = f < 0.0f ? MIN_RIM_SIZE_SCALE : MIN_RIM_SIZE_SCALE + engine::Mathf::Clamp(f, 0.0f, 1.0f) * 0.33333337f;
  for (Wheel& w : wheels)
    if (auto* g = w.rimGraphic.get()) g->transform().SetLocalScale({scale, scale, scale});
}

std::shared_ptr<engine::ObjectTemplate> WheelsBehavior::TireOfRimSize(
    const std::shared_ptr<BuyableAssetsCollection>& list) const {
  if (!list) {
    engine::Log::Warning("There is no tires.");
    return nullptr;
  }
  const auto& assets = list->assets();
  if (static_cast<int>(assets.size()) < kTyreSizes) {
    engine::Log::Warning("There is not enough tires.");
    return nullptr;
  }
  // The list starts at the smallest rim, so size 16 picks entry 2.
  const int index = m_rimSize - MIN_RIM_SIZE;
  if (index < 0 || index >= static_cast<int>(assets.size())) {
    engine::Log::Error("Rim size " + std::to_string(m_rimSize) + " has no tyre.");
    return nullptr;
  }
  auto graphic = std::dynamic_pointer_cast<engine::ObjectTemplate>(assets[index].asset);
  if (!graphic)
    engine::Log::Error("The tyre of rim size " + std::to_string(m_rimSize) + " is not an object template.");
  return graphic;
}

void WheelsBehavior::UpdateWheelsTire() {
  for (Wheel& w : wheels) {
    auto graphic = TireOfRimSize(w.tires ? w.tires : tires);
    // A failed lookup keeps the tyre the wheel already wears; the old one is destroyed only once
    // its replacement is known.
    if (!graphic) continue;
    if (w.tireGraphic) engine::Object::Destroy(w.tireGraphic.get());
    w.tireGraphic = FitGraphic(w, *graphic);
  }
}

}  // namespace Vehicles
