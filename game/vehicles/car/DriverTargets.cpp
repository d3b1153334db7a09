/*
 * Passes a pilot's brake target and shift request on to the car's driver.
 */
#include "vehicles/car/DriverTargets.h"

#include "vehicles/car/CarDriverBehavior.h"

namespace Vehicles::Car {

bool ApplyDriverTargets(CarDriverBehavior& driver, const DriverTargets& t) {
  if (t.throttle) driver.acceleration = *t.throttle;
  if (t.clutch) driver.clutchRatio = *t.clutch;
  if (t.brake) driver.Brake(*t.brake);
  // ShiftGear runs only when shiftUp is set, so false means no request or no shift started.
  return t.shiftUp && driver.ShiftGear(true);
}

}  // namespace Vehicles::Car
