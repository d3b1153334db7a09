#pragma once
// Nitro bottle settings.

#include "vehicles/car/CarComponent.h"

namespace Vehicles::Car {

class Nitro : public CarComponent {
 public:
  static constexpr const char* kTypeName = "Nitro";

  /// Fraction of the engine's curve torque added while nitro burns.
  float extraTorque = 0.15f;
  /// Seconds a full charge lasts.
  float duration = 4.0f;

  void Deserialize(const engine::FieldReader& reader) override;
};

}  // namespace Vehicles::Car
