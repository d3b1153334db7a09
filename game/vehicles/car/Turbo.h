#pragma once
// Turbo settings: extra torque over engine speed / maxRpm, added on top of the engine's curve.

#include "engine/core/AnimationCurve.h"
#include "vehicles/car/CarComponent.h"

namespace Vehicles::Car {

class Turbo : public CarComponent {
 public:
  static constexpr const char* kTypeName = "Turbo";

  /// Extra torque at the curve's value 1.
  float maxTorque = 100.0f;
  /// Extra torque factor over engine speed / maxRpm.
  engine::AnimationCurve torqueCurve = DefaultTorqueCurve();

  void Deserialize(const engine::FieldReader& reader) override;

  static engine::AnimationCurve DefaultTorqueCurve();
};

}  // namespace Vehicles::Car
