#pragma once
// The wheel set of a vehicle, next to CarBehavior on the car body. Each wheel is its own 2D body
// with a circle collider, joined to the body by a wheel joint. The set measures the driven wheels'
// speed and slip, hands the drivetrain's drive and brake to their joint motors, presses the wheels
// down, sets the tyres' friction, plays the skid sound and particles, and builds each wheel's rim
// and tyre graphics for the chosen rim size.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Routine.h"
#include "engine/physics/WheelJoint2D.h"

namespace engine {
class AudioSource;
class CircleCollider2D;
class ObjectTemplate;
class ParticleSystem;
class Rigidbody2D;
}  // namespace engine

class BuyableAssetsCollection;

namespace Vehicles {

class WheelsBehavior : public engine::Component {
 public:
  static constexpr int MIN_RIM_SIZE = 14;
  static constexpr int MAX_RIM_SIZE = 20;
  static constexpr float MIN_RIM_SIZE_SCALE = 0.7777778f;  // 14 / 18
  static constexpr float MAX_RIM_SIZE_SCALE = 1.1111112f;  // 20 / 18

  enum class Brakes { None = 0, NormalBrake = 1, HandBrake = 2 };
  static constexpr engine::EnumName<Brakes> kBrakesNames[] = {
      {"None", Brakes::None}, {"NormalBrake", Brakes::NormalBrake}, {"HandBrake", Brakes::HandBrake}};

  struct Wheel {
    // Handles: the wheel bodies are child objects, and a tuning swap may rebuild them.
    engine::Ref<engine::WheelJoint2D> wheelJoint;
    bool motor = false;  // driven and braked
    Brakes brake = Brakes::None;  // not consulted: braking acts on the driven wheels
    bool instancedPhysicMat = false;
    engine::Ref<engine::Rigidbody2D> rigidbody;
    engine::Ref<engine::CircleCollider2D> collider;
    engine::Ref<engine::GameObject> rimGraphic;
    engine::Ref<engine::GameObject> tireGraphic;
    /// This wheel's own tyre graphics (a wide rear tyre); null wears the set's `tires`.
    std::shared_ptr<BuyableAssetsCollection> tires;
    float m_rpm = 0.0f;  // not consulted

    /// Revolutions per minute, always positive.
    float rpm() const;
    /// The collider's radius times the larger of its object's local x and y scale.
    float radius() const;
    /// 0 in the air or at rest; 0 when rolling, -1 when spinning twice as fast as the ground or
    /// locked. Signed: the sign follows the wheel's spin.
    float slip() const;
    void ApplyMotorTorque(const engine::JointMotor2D& motor);
    void ApplyBrakeTorque(float torque);
    void SetFriction(float friction);
    bool touching() const;
  };

  std::vector<Wheel> wheels;
  std::shared_ptr<engine::ObjectTemplate> skidParticleTemplate;
  std::shared_ptr<engine::ObjectTemplate> defaultRimTemplate;
  std::shared_ptr<BuyableAssetsCollection> tires;  // one tyre graphic per rim size from 14 up
  engine::Ref<engine::AudioSource> skidSound;
  float downForce = 100.0f;
  float minSlip = 0.5f;
  float maxSlip = 2.0f;
  float slipVolumeLerp = 0.1f;
  engine::Ref<engine::ParticleSystem> skidParticle;  // spawned on activation, a child object
  float emission = 20.0f;

  void ApplyMotorTorque(const engine::JointMotor2D& motor);
  void ApplyBrakeTorque(float torque);
  void SetFriction(float friction);
  float GetMotorWheelsRpm() const;
  float GetMotorWheelsSlip() const;
  /// km/h at the driven wheels' surface.
  float GetMotorWheelsSpeed() const;
  /// Average 2 pi r of the driven wheels' own collider radius (no scale); 0 without driven wheels.
  float GetMotorWheelsCircumference() const;
  bool OnTheGround() const;

  int rimSize() const { return m_rimSize; }
  void SetRimSize(int size);
  void UpdateRimsSize();
  void UpdateWheelsTire();
  void SetRimGraphic(const engine::ObjectTemplate& rimTemplate);

  void Deserialize(const engine::FieldReader& reader) override;
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;

 private:
  template <class Fn>
  float AverageOverDriven(Fn value) const;
  engine::GameObject* FitGraphic(Wheel& wheel, const engine::ObjectTemplate& graphic);
  /// The tyre graphic of the current rim size in `list`, or null with a log line why not.
  std::shared_ptr<engine::ObjectTemplate> TireOfRimSize(const std::shared_ptr<BuyableAssetsCollection>& list) const;
  engine::Routine EmitSkidParticles();

  int m_rimSize = 16;
  std::vector<int> m_jointIndices;
};

}  // namespace Vehicles
