/*
 * Simulates the drivetrain one physics step at a time in FixedUpdate, whose order matters. Wheel
 * speed is first carried up through differential and gearbox to the clutch, StepEngine turns that
 * and the pedals into engine speed and torque, and the torque is carried back down to the wheels.
 * Road speed, top speed and boost are measured last, so StepEngine works with the road figures of
 * the step before. StepSounds and StepBodyEffects close the step and read what it left in the
 * members.
 */
#include "vehicles/car/CarBehavior.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Units.h"
#include "engine/physics/Rigidbody2D.h"
#include "vehicles/WheelsBehavior.h"
#include "vehicles/car/Clutch.h"
#include "vehicles/car/Differencial.h"
#include "vehicles/car/Motor.h"
#include "vehicles/car/Nitro.h"
#include "vehicles/car/Transmission.h"
#include "vehicles/car/Turbo.h"

namespace Vehicles::Car {

using engine::Mathf::Clamp01;
using engine::Mathf::Lerp;
using engine::Units::RevolutionsPerSecondToRpm;
using engine::Units::RpmToDegreesPerSecond;
using engine::Units::RpmToRevolutionsPerSecond;
using engine::Units::UnitsPerSecondToKmh;
using engine::Vector2;
using engine::Vector3;

namespace {
constexpr float kNitroSoundLerp = 0.2f;
constexpr float kSpoolLerp = 0.2f;
constexpr float kDumpLerp = 0.05f;
constexpr float kBlowOffSpacing = 0.5f;  // seconds between two blow-offs at most
constexpr float kBlowOffDropRate = 0.6f;  // a boost drop faster than 1 per 0.6 s blows off

void MoveVolume(engine::AudioSource* s, float target, float t) {
  if (s) s->volume = Lerp(s->volume, target, t);
}
}  // namespace

WheelsBehavior* CarBehavior::wheelsBehavior() {
  // Looked up on first use and again whenever the handle is empty, so callers must still expect
  // null.
  if (!m_wheelsBehavior) m_wheelsBehavior = GetComponent<WheelsBehavior>();
  return m_wheelsBehavior.get();
}

void CarBehavior::Deserialize(const engine::FieldReader& r) {
  r.ReadAsset("motor", motor);
  r.ReadAsset("turbo", turbo);
  r.ReadAsset("nitro", nitro);
  r.ReadAsset("clutch", clutch);
  r.ReadAsset("transmission", transmission);
  r.ReadAsset("differential", differential);
  auto es = r.Child("engineSound");
  es.ReadComponent("audio", engineSound.audio);
  es.Read("minPitch", engineSound.minPitch);
  es.Read("maxPitch", engineSound.maxPitch);
  es.Read("minVolume", engineSound.minVolume);
  r.ReadComponent("turboSound", turboSound);
  r.ReadComponent("turboReleaseSound", turboReleaseSound);
  r.ReadComponent("nitroSound", nitroSound);
  r.ReadObject("lights", lights);
  r.ReadObject("centerOfMass", centerOfMass);
  r.Read("brakeTorque", brakeTorque);
  r.Read("audioLerp", audioLerp);
  r.Read("canDie", canDie);
  auto v = r.Child("vibrationEffect");
  v.Read("enabled", vibrationEffect.enabled);
  v.Read("forceApplyPoint", vibrationEffect.forceApplyPoint);
  v.Read("maxForce", vibrationEffect.maxForce);
  v.Read("frequency", vibrationEffect.frequency);
  auto t = r.Child("tiltEffect");
  t.Read("enabled", tiltEffect.enabled);
  t.Read("forceApplyPoint", tiltEffect.forceApplyPoint);
  t.Read("maxForce", tiltEffect.maxForce);
  t.Read("minAcceleration", tiltEffect.minAcceleration);
  t.Read("maxAcceleration", tiltEffect.maxAcceleration);
  t.Read("maxAngle", tiltEffect.maxAngle);
  // Only a warning: the car still loads, but FixedUpdate returns at once while one of the four is
  // absent.
  if (!motor || !clutch || !transmission || !differential)
    r.Warn("", "a car needs a motor, a clutch, a transmission and a differential");
}

void CarBehavior::Awake() {
  m_remainingNitro = 1.0f;
  m_rigidbody = GetComponent<engine::Rigidbody2D>();
  if (!m_engineOn) Ignition();
}

void CarBehavior::Ignition() {
  // A second call must not throw a running engine back to idle speed.
  if (m_engineOn) return;
  m_engineOn = true;
  m_realAcceleration = 0.1f;
  // Starting at minRpm rather than 0 keeps a car with canDie from stalling on its first step,
  // provided minRpm is above 100.
  m_motorRpm = motor ? static_cast<float>(motor->minRpm) : 0.0f;
}

void CarBehavior::GearUp() {
  if (transmission && m_gear < transmission->gearsCount()) ++m_gear;
}

void CarBehavior::GearDown() {
  // Neutral can still step down to -1, reverse, which is the lowest gear reached here.
  if (m_gear >= 0) --m_gear;
}

void CarBehavior::ShiftGear(int gear) {
  if (transmission && gear >= 0 && gear <= transmission->gearsCount()) m_gear = gear;
}

void CarBehavior::EnableLights() {
  if (lights) lights->SetActive(true);
  m_lightEnabled = true;
}

void CarBehavior::DisableLights() {
  if (lights) lights->SetActive(false);
  m_lightEnabled = false;
}

void CarBehavior::FixedUpdate() {
  if (!motor || !clutch || !transmission || !differential || !m_rigidbody) return;
  const float dt = engine::Time::deltaTime();
  WheelsBehavior* wheels = wheelsBehavior();

  // 1. Centre of mass.
  if (centerOfMass) {
    // The marker's world position is brought into the body's frame every step, so moving the
    // marker shifts the balance of the car.
    Vector3 local = transform().InverseTransformPoint(centerOfMass->transform().position());
    m_rigidbody->SetCenterOfMass({local.x, local.y});
  }

  // 2-5. Gear ratio, clutch grip, wheel side speeds, engine drag and clutch engagement.
  const float gearRelation = transmission->GetGearRelation(m_gear);
  const float clutchFriction = clutch->frictionCurve.Evaluate(clutchRatio);
  // Speeds multiply on the way up: 500 rpm at the wheels, a differential of 4 and a gear of 2 make
  // 4000 rpm at the clutch.
  m_differentialRpm = (wheels ? wheels->GetMotorWheelsRpm() : 0.0f) * differential->relation;
  m_transmissionRpm = gearRelation * m_differentialRpm;
  m_clutchRpm = Lerp(m_clutchRpm, m_transmissionRpm, dt / clutch->lerp);
  const float drag = Clamp01(1.0f - dt * motor->angularDrag);
  float engagement = 0.0f;
  // Snapping the ends gives StepEngine an exact 0 or 1, on which it picks its branches: a friction
  // of 0.99 locks engine and clutch together, 0.01 frees the engine. Neutral frees it whatever the
  // pedal does.
  if (m_gear != 0) engagement = clutchFriction > 0.98f ? 1.0f : (clutchFriction < 0.02f ? 0.0f : clutchFriction);

  // 6-7. The engine itself; a stall ends the step.
  if (m_engineOn && canDie && m_motorRpm <= 100.0f) {
    m_engineOn = false;
    m_realAcceleration = 0.0f;
    m_motorTorque = 0.0f;
    return;
  }
  StepEngine(dt, drag, engagement);

  // 8. Clutch and gearbox torque (the grip itself, not the engagement).
  m_clutchTorque = Lerp(m_clutchTorque, Clamp01(clutchFriction) * m_motorTorque, dt / clutch->lerp);
  m_transmissionTorque = gearRelation * m_clutchTorque;
  m_differentialTorque = m_transmissionTorque * differential->relation;

  // 9-10. Drive the wheels at their speed for maxRpm in this gear (negative: forward, clockwise);
  // a pressed brake replaces the drive motor on the driven wheels for this step.
  if (wheels) {
    engine::JointMotor2D drive;
    // The joint motor chases this speed with at most the torque below, so the wheels are not
    // driven past maxRpm. For 8000 rpm, a gear of 2 and a differential of 4 it is 1000 wheel rpm,
    // or -6000 degrees per second.
    drive.motorSpeed = -RpmToDegreesPerSecond(static_cast<float>(motor->maxRpm) / gearRelation / differential->relation);
    drive.maxMotorTorque = m_differentialTorque;
    wheels->ApplyMotorTorque(drive);
    // The driver fades the brake out gradually; without the threshold that long tail would go on
    // replacing the drive after the pedal is let go.
    if (brakeRatio > 0.1f) wheels->ApplyBrakeTorque(brakeRatio * brakeTorque);
  }

  // 11-12. Road speed and the gear's top speed.
  Vector2 v = m_rigidbody->velocity();
  // Measured along the car's own axis, so climbing a slope counts in full; the sign is dropped,
  // and rolling backwards reads as positive speed.
  Vector3 local = transform().InverseTransformDirection({v.x, v.y, 0.0f});
  m_speed = UnitsPerSecondToKmh(std::fabs(local.x));
  const float circumference = wheels ? wheels->GetMotorWheelsCircumference() : 0.0f;
  m_topGearSpeed = UnitsPerSecondToKmh(
      RpmToRevolutionsPerSecond(static_cast<float>(motor->maxRpm) / gearRelation / differential->relation) * circumference);

  // 13. Boost: spools up slowly, dumps fast; computed with or without a turbo (the gauge reads it).
  const float target = accelerationRatio * Clamp01(2.0f * m_motorRpm / static_cast<float>(motor->maxRpm));
  const float tau = target >= m_turboPressureRatio ? kSpoolLerp : kDumpLerp;
  m_turboPressureRatio = Lerp(m_turboPressureRatio, target, dt / tau);

  StepSounds(dt);
  StepBodyEffects(dt);
}

void CarBehavior::StepEngine(float dt, float drag, float engagement) {
  const float maxRpm = static_cast<float>(motor->maxRpm);
  const float minRpm = static_cast<float>(motor->minRpm);
  if (!m_engineOn) {
    // Coasting: the engine only follows the clutch.
    float freeRpm = m_motorRpm > 1.0f ? drag * m_motorRpm : 0.0f;
    // Engagement 1 gives exactly the clutch's speed, 0 leaves the engine to run down by drag
    // alone.
    m_motorRpm = engagement > 0.0f ? freeRpm + engagement * (m_clutchRpm - freeRpm) : freeRpm;
    return;
  }

  const float inertia = motor->crankshaftMass * crankshaftRadius;
  float idle;
  if (motor->electronicInjection) {
    // The shortfall below minRpm sets the idle torque. The upper clamp keeps it above zero while
    // there is drag: with minRpm 1000 and drag 0.99, an engine at 900 has a shortfall of 100, and
    // one at 3000 still has 10, the speed drag takes from an idling engine in one step.
    idle = RpmToRevolutionsPerSecond(inertia * (minRpm - engine::Mathf::Clamp(m_motorRpm, 0.0f, drag * minRpm)));
    idle += motor->angularDrag * motor->angularDrag * motor->angularDrag * idle;
  } else {
    idle = motor->idlingTorque;
  }
  const float noise = engine::Random::Range(-idle, idle);
  const float rpmFactor = Clamp01(m_motorRpm / maxRpm);
  float torque = motor->torqueCurve.Evaluate(rpmFactor) * motor->maxTorque;

  const bool burning = nitro && useNitro && m_remainingNitro > 0.0f;
  if (burning) {
    // The tank is a share from 1 to 0 that drains by time alone: a duration of 4 s at a step of
    // 0.02 s costs 0.005 per step.
    m_remainingNitro = Clamp01(m_remainingNitro - dt / nitro->duration);
    // The max stops nitro from deepening a negative value of the torque curve.
    torque += std::max(torque * nitro->extraTorque, 0.0f);
  }
  MoveVolume(nitroSound.get(), burning ? 1.0f : 0.0f, dt / kNitroSoundLerp);
  // Added after the nitro, so nitro does not multiply it. It depends on engine speed;
  // m_turboPressureRatio plays no part.
  if (turbo) torque += turbo->torqueCurve.Evaluate(rpmFactor) * turbo->maxTorque;

  // The idle controller adds just enough throttle to hold the engine near idle, with a little
  // noise; an engine without torque gets none (instead of a division by zero).
  float base = torque > 0.0f ? Clamp01((idle + noise * motor->randomFactor) / torque) : 0.0f;
  // The pedal covers what the idle throttle leaves over: base 0.1 and pedal 0.5 give 0.1 + 0.9 *
  // 0.5 = 0.55, and a full pedal gives exactly 1.
  m_realAcceleration = base + (1.0f - base) * Clamp01(accelerationRatio);
  if (m_motorRpm >= maxRpm) m_realAcceleration = 0.0f;  // rev limiter, on last step's speed
  m_motorTorque = torque * m_realAcceleration;

  // At full engagement the blend below cancels this term, so it is not computed.
  const float freeRpm = engagement < 1.0f ? drag * (m_motorRpm + RevolutionsPerSecondToRpm(dt * m_motorTorque) / inertia) : 0.0f;
  if (engagement > 0.0f) {
    const float blend = freeRpm + engagement * (m_clutchRpm - freeRpm);
    const float roadRpm = m_topGearSpeed > 0.0f ? m_speed / m_topGearSpeed * maxRpm : 0.0f;
    // The target is pulled halfway to the speed the road implies. Free 6000 and clutch 4000 at
    // engagement 0.5 blend to 5000; a road figure of 3000 then makes the target 4000. An infinite
    // top speed makes the road figure 0.
    const float target = blend + (roadRpm - blend) * 0.5f;
    m_motorRpm = Lerp(m_motorRpm, target, dt / motor->rpmLerp);
  } else {
    m_motorRpm = freeRpm;
  }
}

void CarBehavior::StepSounds(float dt) {
  const float maxRpm = static_cast<float>(motor->maxRpm);
  const float t = dt / audioLerp;
  if (engine::AudioSource* a = engineSound.audio.get()) {
    // With minVolume 0.2 and real throttle 0.5 the target is 0.6. The rev limiter zeroes the
    // throttle, so the sound dips there too.
    float volume = m_engineOn ? engineSound.minVolume + (1.0f - engineSound.minVolume) * m_realAcceleration : 0.0f;
    // maxPitch is the span added at maxRpm, not the ceiling: the defaults reach 0.3 + 2.3 = 2.6.
    float pitch = m_engineOn ? engineSound.minPitch + engineSound.maxPitch * m_motorRpm / maxRpm : 0.0f;
    a->volume = Lerp(a->volume, volume, t);
    a->pitch = Lerp(a->pitch, pitch, t);
  }
  if (m_engineOn && turbo) {
    if (turboSound) turboSound->volume = m_turboPressureRatio * 0.5f;
    if (turboReleaseSound) {
      const float now = engine::Time::time();
      // At a step of 0.02 s the boost must fall by more than 0.033 in that step. The dump covers
      // 0.4 of the gap per step, so the target has to drop about 0.083 below the boost.
      if (now - m_lastTurboSoundTime >= kBlowOffSpacing &&
          m_lastTurboPressureRatio - m_turboPressureRatio > dt / kBlowOffDropRate) {
        turboReleaseSound->Play();
        m_lastTurboSoundTime = now;
      }
      // Stored whether or not the sound played, so the next comparison again spans a single step.
      m_lastTurboPressureRatio = m_turboPressureRatio;
    }
  } else if (turboSound) {
    turboSound->volume = 0.0f;
  }
}

void CarBehavior::StepBodyEffects(float dt) {
  const float maxRpm = static_cast<float>(motor->maxRpm);
  const Vector3 up = transform().up();
  if (vibrationEffect.enabled) {
    vibrationEffect.currentTime += dt;
    // The field is a period, so 0.1 means about ten impulses per second.
    if (vibrationEffect.currentTime >= vibrationEffect.frequency) {
      vibrationEffect.currentTime = 0.0f;
      // A revving car with the clutch pressed shakes; one driving with it released does not.
      float size = (1.0f - clutchRatio) * accelerationRatio * Clamp01(m_motorRpm / maxRpm) * vibrationEffect.maxForce;
      Vector3 at = transform().TransformPoint(vibrationEffect.forceApplyPoint);
      m_rigidbody->AddForceAtPosition((up * -size).xy(), at.xy(), engine::ForceMode2D::Impulse);
    }
  }
  if (tiltEffect.enabled) {
    // Speed is in km/h, so going from 50 to 50.19 in 0.02 s is 9.5 km/h per second. With limits of
    // 7 and 12 that gives k = 0.5, half of maxForce at full throttle.
    const float acceleration = (m_speed - tiltEffect.lastSpeed) / dt;
    if (acceleration > tiltEffect.minAcceleration &&
        engine::Vector3::Angle(Vector3::forward(), transform().forward()) < tiltEffect.maxAngle) {
      float k = Clamp01((acceleration - tiltEffect.minAcceleration) /
                        (tiltEffect.maxAcceleration - tiltEffect.minAcceleration));
      Vector3 at = transform().TransformPoint(tiltEffect.forceApplyPoint);
      m_rigidbody->AddForceAtPosition((up * (tiltEffect.maxForce * k * accelerationRatio)).xy(), at.xy(),
                                      engine::ForceMode2D::Force);
    }
    // Updated even when no force was applied; otherwise the next difference would span several
    // steps but be divided by one.
    tiltEffect.lastSpeed = m_speed;
  }
}

}  // namespace Vehicles::Car
