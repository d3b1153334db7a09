#pragma once
// An under-glow that lies on the ground below the car whatever the suspension and the body's
// pitch do: after every frame's updates it sits where a ray from its parent straight down meets
// the floor, upright. Without a render system (headless runs) it stays where it is.

#include "engine/core/Component.h"

namespace Vehicles::Effects {

class BottomLightsController : public engine::Component {
 public:
  static constexpr float kRayLength = 100.0f;

  /// Layer mask of the ground.
  int floorLayer = 0;

  /// Reads "floorLayer": a list of layer names.
  void Deserialize(const engine::FieldReader& reader) override;
  void LateUpdate() override;
};

}  // namespace Vehicles::Effects
