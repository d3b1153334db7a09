#pragma once
// Stands in for the race on the "effects_preview" scene: once the map preview has put a car down,
// an autopilot revs it on the line, launches it, shifts up inside the nice window (pulsing the
// camera like the player's shifts) and burns nitro from `nitroGear` on, so every effect of the car
// and of the race screen shows without the race itself.

#include "engine/core/Component.h"

namespace Vehicles::Car {
class CarBehavior;
class CarDriverBehavior;
}  // namespace Vehicles::Car

class EffectsPreviewController : public engine::Component {
 public:
  /// Seconds on the line, revving against the brake, before the launch.
  float launchDelay = 1.0f;
  /// Gear from which the autopilot holds the nitro button.
  int nitroGear = 3;

  void Update() override;
  void OnDestroy() override;
  /// Reads "launchDelay" and "nitroGear".
  void Deserialize(const engine::FieldReader& reader) override;

 private:
  void Drive();

  Vehicles::Car::CarBehavior* m_car = nullptr;
  Vehicles::Car::CarDriverBehavior* m_driver = nullptr;
  float m_lineTime = 0.0f;
};
