#include "vehicles/car/Autopilot.h"

#include "vehicles/car/CarBehavior.h"
#include "vehicles/car/CarDriverBehavior.h"
#include "vehicles/car/Motor.h"
#include "vehicles/car/Transmission.h"

namespace Vehicles::Car {

namespace {
// The car's clutch ratio from which the clutch counts as closed for the shift rule.
constexpr float kClutchClosed = 0.95f;
}  // namespace

float Autopilot::ShiftPoint(const Plan& plan, const CarDriverBehavior& d) {
  switch (plan.rule) {
    case ShiftRule::AtFraction: return plan.shiftAt;
    case ShiftRule::Nice: return (d.gearShiftNiceStartPoint() + d.gearShiftNiceEndPoint()) * 0.5f;
    case ShiftRule::Good: return (d.gearShiftGoodStartPoint() + d.gearShiftNiceStartPoint()) * 0.5f;
    case ShiftRule::Bad: return d.gearShiftGoodStartPoint() - 0.12f;
  }
  return plan.shiftAt;
}

bool Autopilot::WantsShiftUp(const CarDriverBehavior& d) const {
  const CarBehavior* car = d.carBehavior.get();
  if (!car || !car->motor || !car->transmission || d.shiftingGear()) return false;
  // Up-shifts wait for the clutch to close: at the launch the engine sits near the limiter with
  // the clutch still slipping, and a driver does not shift before the car is away.
  if (car->clutchRatio < kClutchClosed) return false;
  const int gear = car->gear();
  return gear >= 1 && gear < car->transmission->gearsCount() &&
         car->motorRpm() >= ShiftPoint(m_plan, d) * static_cast<float>(car->motor->maxRpm);
}

DriverInput Autopilot::Next(const CarDriverBehavior& driver) {
  const int frame = m_frame++;
  DriverInput in;
  in.throttle = frame >= m_plan.revAfter ? 1.0f : 0.0f;
  in.clutch = frame >= m_plan.launchAfter ? 1.0f : 0.0f;
  // The launch frame itself only lets the clutch out; the rule watches the engine from the next.
  in.shiftUp = frame > m_plan.launchAfter && WantsShiftUp(driver);
  return in;
}

}  // namespace Vehicles::Car
