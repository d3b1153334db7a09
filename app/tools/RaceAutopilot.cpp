#include "tools/RaceAutopilot.h"

#include "vehicles/car/CarBehavior.h"
#include "vehicles/car/CarDriverBehavior.h"
#include "vehicles/car/DriverTargets.h"
#include "vehicles/car/Motor.h"
#include "vehicles/car/Transmission.h"

namespace tools {

bool RaceAutopilot::Step(float now, bool revving, bool racing) {
  Vehicles::Car::DriverTargets targets;
  if (revving || racing) targets.throttle = 1.0f;
  if (racing) targets.clutch = 1.0f;
  if (racing && m_car.motor && m_car.transmission && !m_driver.shiftingGear() && m_car.clutchRatio >= kClutchSettled &&
      m_car.gear() >= 1 && m_car.gear() < m_car.transmission->gearsCount() && now - m_lastPress >= kButtonSpacing &&
      m_car.motorRpm() >= m_point(m_driver) * static_cast<float>(m_car.motor->maxRpm)) {
    m_lastPress = now;
    targets.shiftUp = true;
  }
  return Vehicles::Car::ApplyDriverTargets(m_driver, targets);
}

}  // namespace tools
