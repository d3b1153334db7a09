#pragma once
// What one pilot asks of a car's driver in one frame. Every pilot of the race (the race manager's
// roll-in, the computer driver, the headless autopilot) writes through ApplyDriverTargets, so the
// driver's targets have one writer path; a target left empty keeps its value.

#include <optional>

namespace Vehicles::Car {

class CarDriverBehavior;

struct DriverTargets {
  std::optional<float> throttle;  // 0..1
  std::optional<float> clutch;    // 0 open .. 1 closed
  std::optional<bool> brake;
  bool shiftUp = false;  // a rated shift one gear up, this frame only
};

/// Writes the set targets into `driver` and asks for the shift; true when a shift was asked for
/// and began.
bool ApplyDriverTargets(CarDriverBehavior& driver, const DriverTargets& targets);

}  // namespace Vehicles::Car
