/*
 * Presses the pedal once, on the first revving frame, and never lifts it; while racing, asks the
 * shift rule every frame.
 */
#include "tools/RaceAutopilot.h"

#include "race/CarController.h"
#include "vehicles/car/CarDriverBehavior.h"

namespace tools {

void RaceAutopilot::Step(bool revving, bool racing) {
  if (revving && !m_pedal) {
    m_controls.AccelerationPedal(true);
    m_pedal = true;
  }
  if (racing && m_controls.carDriverBehavior && Vehicles::Car::Autopilot::WantsShiftUp(m_plan, *m_controls.carDriverBehavior))
    m_controls.GearUp();
}

}  // namespace tools
