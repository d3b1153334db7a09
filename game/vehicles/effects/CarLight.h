#pragma once
// Extra light objects of a car (beams, glows) that shine exactly while the car's lights are on.
// Only the race scene keeps it; elsewhere it removes itself.

#include <vector>

#include "engine/core/Component.h"

namespace Vehicles::Car {
class CarBehavior;
}

namespace Vehicles::Effects {

class CarLight : public engine::Component {
 public:
  static constexpr const char* kRaceScene = "scene_01";

  std::vector<engine::Transform*> lightObjects;
  Car::CarBehavior* carBehavior = nullptr;

  /// Reads "lightObjects" (paths from the template root).
  void Deserialize(const engine::FieldReader& reader) override;
  void Start() override;
  void Update() override;
};

}  // namespace Vehicles::Effects
