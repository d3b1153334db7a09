#pragma once
// Final drive settings (the type keeps the spelling of the game's data files).

#include "vehicles/car/CarComponent.h"

namespace Vehicles::Car {

class Differencial : public CarComponent {
 public:
  static constexpr const char* kTypeName = "Differencial";

  /// The final drive ratio.
  float relation = 4.11f;

  void Deserialize(const engine::FieldReader& reader) override;
};

}  // namespace Vehicles::Car
