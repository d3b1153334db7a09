#pragma once
// Road speed measured from an object's movement between two frames, for effects that follow
// whatever they sit on (streaks, wind) rather than a car's own speedometer.

#include "engine/core/Vector3.h"

namespace Vehicles::Effects {

class FrameSpeed {
 public:
  /// km/h from `last` to `position` over `dt` seconds (0 when dt is not positive); then remembers
  /// `position`. The first call measures from `start` (the origin unless given).
  float Next(engine::Vector3 position, float dt);
  void Reset(engine::Vector3 start) { m_last = start; }

 private:
  engine::Vector3 m_last{};
};

}  // namespace Vehicles::Effects
