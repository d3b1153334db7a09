#pragma once
// The headless race's stand-in for the player's fingers: it holds the pedal from the countdown,
// full throttle and the clutch in at the start, and shifts up at its rule's engine speed as a
// player would: never before the launch has settled (the clutch closed), and no sooner after the
// previous press than the shift button allows.

#include <functional>

namespace Vehicles::Car {
class CarBehavior;
class CarDriverBehavior;
}  // namespace Vehicles::Car

namespace tools {

class RaceAutopilot {
 public:
  /// Engine speed, as a fraction of maxRpm, at which to shift up in the driver's current window.
  using ShiftPoint = std::function<float(const Vehicles::Car::CarDriverBehavior&)>;

  /// The clutch ratio from which the launch counts as settled.
  static constexpr float kClutchSettled = 0.95f;
  /// Least game seconds between two presses of the shift button.
  static constexpr float kButtonSpacing = 3.0f;

  /// Both must outlive the autopilot.
  RaceAutopilot(Vehicles::Car::CarBehavior& car, Vehicles::Car::CarDriverBehavior& driver, ShiftPoint point)
      : m_car(car), m_driver(driver), m_point(std::move(point)) {}

  /// One frame of the pilot at game clock `now`; `revving` once the countdown has begun,
  /// `racing` once it has ended. True when it shifted up this frame.
  bool Step(float now, bool revving, bool racing);

 private:
  Vehicles::Car::CarBehavior& m_car;
  Vehicles::Car::CarDriverBehavior& m_driver;
  ShiftPoint m_point;
  float m_lastPress = -1e9f;
};

}  // namespace tools
