#include "tools/RaceAutopilot.h"

#include "vehicles/car/CarDriverBehavior.h"
#include "vehicles/car/HeldInput.h"

namespace tools {

bool RaceAutopilot::Step(float now, bool revving, bool racing) {
  auto& in = m_input.value;
  if (revving || racing) in.throttle = 1.0f;
  if (!racing) return false;
  in.clutch = 1.0f;
  if (now - m_lastPress < kButtonSpacing || !Vehicles::Car::Autopilot::WantsShiftUp(m_plan, m_driver)) return false;
  m_lastPress = now;
  in.shiftUp = true;
  return true;
}

}  // namespace tools
