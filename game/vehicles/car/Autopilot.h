#pragma once
// Drives a car down the strip by a fixed plan, for the strip tool and the demos: clutch pressed
// and throttle closed on the line, full throttle after `revAfter` frames, the clutch released
// after `launchAfter` frames, then, once the clutch has closed, an up-shift whenever the engine
// reaches the rule's shift point.
// Starting the car (first gear, the brake) is left to whoever runs the start, as in a race.

#include "vehicles/car/DriverInputSource.h"

namespace Vehicles::Car {

class Autopilot : public DriverInputSource {
 public:
  /// Where in the driver's shift window the autopilot shifts up.
  enum class ShiftRule {
    AtFraction,  // at `shiftAt` of maxRpm
    Nice,        // the middle of the nice window
    Good,        // halfway between the good start and the nice start
    Bad,         // 0.12 of maxRpm below the good start
  };

  struct Plan {
    ShiftRule rule = ShiftRule::Nice;
    float shiftAt = 0.93f;  // fraction of maxRpm, for AtFraction
    int revAfter = 0;       // frames, counted from the first input, before full throttle
    int launchAfter = 0;    // frames, counted the same way, before the clutch is released
  };

  explicit Autopilot(const Plan& plan) : m_plan(plan) {}

  DriverInput Next(const CarDriverBehavior& driver) override;

 private:
  /// Engine speed, as a fraction of maxRpm, at which the plan's rule shifts up in the driver's
  /// current window.
  static float ShiftPoint(const Plan& plan, const CarDriverBehavior& driver);
  bool WantsShiftUp(const CarDriverBehavior& driver) const;

  Plan m_plan;
  int m_frame = 0;  // inputs given so far
};

}  // namespace Vehicles::Car
