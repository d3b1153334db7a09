#pragma once
// Stands in for the race on the "effects_preview" scene: once the map preview has put a car down,
// the strip's autopilot revs it on the line, launches it after `launchDelay`, shifts up inside the nice window (pulsing the
// camera like the player's shifts) and burns nitro from `nitroGear` on, so every effect of the car
// and of the race screen shows without the race itself.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Vehicles::Car {
class CarBehavior;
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
  engine::Ref<Vehicles::Car::CarBehavior> m_car;
};
