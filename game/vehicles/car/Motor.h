#pragma once
// Engine settings: idle and rev limit in rpm, the torque curve over engine speed / maxRpm, and
// the idle model. CarBehavior turns them into engine speed and torque each physics step.

#include "engine/core/AnimationCurve.h"
#include "vehicles/car/CarComponent.h"

namespace Vehicles::Car {

class Motor : public CarComponent {
 public:
  static constexpr const char* kTypeName = "Motor";

  /// Idle speed in rpm: the engine starts here and the idle controller holds it near.
  int minRpm = 1000;
  /// Rev limit in rpm; also the scale of the torque curve's input and of the shift windows.
  int maxRpm = 6500;
  /// Time constant (s) with which the engine follows clutch and road speed.
  float rpmLerp = 0.3f;
  /// Idle torque amplitude of an engine without electronic injection.
  float idlingTorque = 10.0f;
  /// Torque at the torque curve's value 1.
  float maxTorque = 400.0f;
  /// Torque factor over engine speed / maxRpm (0 to 1).
  engine::AnimationCurve torqueCurve = DefaultTorqueCurve();
  /// Kept for designers; the simulation does not consult it.
  engine::AnimationCurve brakeCurve = DefaultBrakeCurve();
  bool electronicInjection = true;
  /// Scale of the random idle torque noise.
  float randomFactor = 0.05f;
  float crankshaftMass = 2.0f;
  /// Engine speed decay rate (per s) while the clutch is open.
  float angularDrag = 3.0f;

  /// The curve torque at `rpm`: torqueCurve(clamp01(rpm / maxRpm)) × maxTorque. The rev limiter
  /// and the throttle are the drivetrain's business, not this.
  float GetCurveTorque(float rpm) const;

  void Deserialize(const engine::FieldReader& reader) override;

  static engine::AnimationCurve DefaultTorqueCurve();
  static engine::AnimationCurve DefaultBrakeCurve();
};

}  // namespace Vehicles::Car
