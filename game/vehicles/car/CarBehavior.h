#pragma once
// The drivetrain of one car, on the car's body. Each physics step it turns the pedal ratios and
// the nitro button into engine speed and torque, passes the torque through clutch, gearbox and
// differential to the driven wheels' joint motors, brakes, measures the road speed, and drives
// the engine, turbo and nitro sounds and two body effects (idle vibration, launch tilt).
//
// Only the driver (CarDriverBehavior) writes the three pedal ratios and the nitro button and
// changes gear, from its one input source.

#include <limits>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

namespace engine {
class AudioSource;
class Rigidbody2D;
class Transform;
}  // namespace engine

namespace Vehicles {
class WheelsBehavior;
}

namespace Vehicles::Car {

class Motor;
class Turbo;
class Nitro;
class Clutch;
class Transmission;
class Differencial;

class CarBehavior : public engine::Component {
 public:
  struct EngineSound {
    engine::Ref<engine::AudioSource> audio;
    float minPitch = 0.3f;
    float maxPitch = 2.3f;
    float minVolume = 0.2f;
  };
  struct VibrationEffect {
    bool enabled = true;
    engine::Vector3 forceApplyPoint{0.8f, 0.0f, 0.0f};  // in the car's frame
    float maxForce = 500.0f;
    float frequency = 0.1f;  // seconds between two impulses
    float currentTime = 0.0f;
  };
  struct TiltEffect {
    bool enabled = true;
    engine::Vector3 forceApplyPoint{0.8f, 0.0f, 0.0f};
    float maxForce = 500.0f;
    float minAcceleration = 7.0f;  // km/h per second
    float maxAcceleration = 12.0f;
    float maxAngle = 20.0f;  // degrees
    float lastSpeed = 0.0f;  // km/h
  };

  static constexpr float crankshaftRadius = 0.197f;

  // Designer fields.
  std::shared_ptr<Motor> motor;
  std::shared_ptr<Turbo> turbo;  // optional
  std::shared_ptr<Nitro> nitro;  // optional
  std::shared_ptr<Clutch> clutch;
  std::shared_ptr<Transmission> transmission;
  std::shared_ptr<Differencial> differential;
  EngineSound engineSound;
  // Objects of the car's tree, held as handles: a tuning swap may remove them before the car.
  engine::Ref<engine::AudioSource> turboSound;
  engine::Ref<engine::AudioSource> turboReleaseSound;  // optional one-shot blow-off
  engine::Ref<engine::AudioSource> nitroSound;
  engine::Ref<engine::GameObject> lights;        // switched on and off whole
  engine::Ref<engine::GameObject> centerOfMass;  // marks the body's centre of mass
  float brakeTorque = 2000.0f;
  float audioLerp = 0.2f;
  bool canDie = false;
  VibrationEffect vibrationEffect;
  TiltEffect tiltEffect;

  // Inputs, written by the driver alone.
  float accelerationRatio = 0.0f;  // throttle 0..1
  float clutchRatio = 0.0f;        // 0 pressed (open) .. 1 released (closed)
  float brakeRatio = 0.0f;
  float handBrakeRatio = 0.0f;  // not consulted
  bool useNitro = false;

  // State.
  float remainingNitro() const { return m_remainingNitro; }
  float motorRpm() const { return m_motorRpm; }
  float speed() const { return m_speed; }  // km/h
  /// Road speed at maxRpm in the current gear, km/h; infinite in neutral.
  float topGearSpeed() const { return m_topGearSpeed; }
  float realAcceleration() const { return m_realAcceleration; }
  bool engineOn() const { return m_engineOn; }
  float motorTorque() const { return m_motorTorque; }
  float clutchRpm() const { return m_clutchRpm; }
  float clutchTorque() const { return m_clutchTorque; }
  int gear() const { return m_gear; }
  float transmissionRpm() const { return m_transmissionRpm; }
  float transmissionTorque() const { return m_transmissionTorque; }
  float differentialRpm() const { return m_differentialRpm; }
  float differentialTorque() const { return m_differentialTorque; }
  float turboPressureRatio() const { return m_turboPressureRatio; }
  bool lightEnabled() const { return m_lightEnabled; }
  /// Game time of the last blow-off.
  float lastTurboSoundTime() const { return m_lastTurboSoundTime; }

  WheelsBehavior* wheelsBehavior();
  engine::Rigidbody2D* rigidbody() const { return m_rigidbody.get(); }

  /// Places the engine at a speed (tools and tests); the next physics step goes on from there.
  void SetMotorRpm(float rpm) { m_motorRpm = rpm; }

  void Ignition();
  void GearUp();
  void GearDown();
  /// Sets a gear from neutral to the top gear; anything else (reverse included) is ignored.
  void ShiftGear(int gear);
  void EnableLights();
  void DisableLights();

  void Deserialize(const engine::FieldReader& reader) override;
  void Awake() override;
  void FixedUpdate() override;

 private:
  void StepEngine(float dt, float drag, float engagement);
  void StepSounds(float dt);
  void StepBodyEffects(float dt);

  // Siblings on the car's own object; handles all the same, as either may be removed alone.
  engine::Ref<WheelsBehavior> m_wheelsBehavior;
  engine::Ref<engine::Rigidbody2D> m_rigidbody;
  float m_remainingNitro = 1.0f;
  float m_motorRpm = 0.0f;
  float m_speed = 0.0f;
  float m_topGearSpeed = std::numeric_limits<float>::infinity();
  float m_realAcceleration = 0.0f;
  bool m_engineOn = false;
  float m_motorTorque = 0.0f;
  float m_clutchRpm = 0.0f;
  float m_clutchTorque = 0.0f;
  int m_gear = 0;
  float m_transmissionRpm = 0.0f;
  float m_transmissionTorque = 0.0f;
  float m_differentialRpm = 0.0f;
  float m_differentialTorque = 0.0f;
  float m_turboPressureRatio = 0.0f;
  float m_lastTurboPressureRatio = 0.0f;
  float m_lastTurboSoundTime = 0.0f;
  bool m_lightEnabled = false;
};

}  // namespace Vehicles::Car
