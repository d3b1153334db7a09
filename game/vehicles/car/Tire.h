#pragma once
// Tyre settings: the friction given to the wheels' contact material.

#include "vehicles/car/CarComponent.h"

namespace Vehicles::Car {

class Tire : public CarComponent {
 public:
  static constexpr const char* kTypeName = "Tire";

  /// Friction coefficient of the driven and free wheels.
  float friction = 0.8f;

  void Deserialize(const engine::FieldReader& reader) override;
};

}  // namespace Vehicles::Car
