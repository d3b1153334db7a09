#pragma once
// The headless race's stand-in for the player's fingers on the race HUD: it holds the pedal from
// the countdown on and presses the up-shift button by the autopilot's rule, as a player would:
// never before the launch has settled (the clutch closed). The controls themselves hold full
// throttle in the race and keep presses their button spacing apart.

#include "vehicles/car/Autopilot.h"

class CarController;

namespace tools {

class RaceAutopilot {
 public:
  /// Presses `controls`' buttons; the controls must have their car and outlive the autopilot.
  RaceAutopilot(CarController& controls, const Vehicles::Car::Autopilot::Plan& plan) : m_controls(controls), m_plan(plan) {}

  /// One frame of the pilot; `revving` once the countdown has begun, `racing` once it has ended.
  void Step(bool revving, bool racing);

 private:
  CarController& m_controls;
  Vehicles::Car::Autopilot::Plan m_plan;
  bool m_pedal = false;
};

}  // namespace tools
