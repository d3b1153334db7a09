#pragma once
// The headless race's stand-in for the player's fingers: it holds the pedal from the countdown,
// full throttle and the clutch in at the start, and shifts up by the autopilot's rule as a player
// would: never before the launch has settled (the clutch closed), and no sooner after the
// previous press than the shift button allows.

#include "vehicles/car/Autopilot.h"

namespace Vehicles::Car {
class CarDriverBehavior;
class HeldInput;
}  // namespace Vehicles::Car

namespace tools {

class RaceAutopilot {
 public:
  /// Least game seconds between two presses of the shift button.
  static constexpr float kButtonSpacing = 3.0f;

  /// Writes into `input`, the input source of `driver`'s car; both must outlive the autopilot.
  RaceAutopilot(const Vehicles::Car::CarDriverBehavior& driver, Vehicles::Car::HeldInput& input,
                const Vehicles::Car::Autopilot::Plan& plan)
      : m_driver(driver), m_input(input), m_plan(plan) {}

  /// One frame of the pilot at game clock `now`; `revving` once the countdown has begun,
  /// `racing` once it has ended. True when it asked for an up-shift this frame.
  bool Step(float now, bool revving, bool racing);

 private:
  const Vehicles::Car::CarDriverBehavior& m_driver;
  Vehicles::Car::HeldInput& m_input;
  Vehicles::Car::Autopilot::Plan m_plan;
  float m_lastPress = -1e9f;
};

}  // namespace tools
