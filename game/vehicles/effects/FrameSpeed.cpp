/*
 * Turns the straight-line distance between successive positions into km/h, remembering the
 * position even when dt is zero.
 */
#include "vehicles/effects/FrameSpeed.h"

#include "engine/core/Units.h"

namespace Vehicles::Effects {

float FrameSpeed::Next(engine::Vector3 position, float dt) {
  const float distance = (position - m_last).magnitude();
  m_last = position;
  return dt > 0.0f ? engine::Units::UnitsPerSecondToKmh(distance / dt) : 0.0f;
}

}  // namespace Vehicles::Effects
