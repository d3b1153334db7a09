#pragma once
// Clutch settings: grip over the pedal ratio and how fast the clutch follows its targets.

#include "engine/core/AnimationCurve.h"
#include "vehicles/car/CarComponent.h"

namespace Vehicles::Car {

class Clutch : public CarComponent {
 public:
  static constexpr const char* kTypeName = "Clutch";

  /// Grip over the clutch pedal ratio (0 pressed, 1 released).
  engine::AnimationCurve frictionCurve = DefaultFrictionCurve();
  /// Time constant (s) of the clutch's speed and torque following their targets.
  float lerp = 0.3f;

  void Deserialize(const engine::FieldReader& reader) override;

  static engine::AnimationCurve DefaultFrictionCurve();
};

}  // namespace Vehicles::Car
