#pragma once
// Everything a car's pilot asks of its driver in one frame: the pedal targets, the shift requests
// and the nitro button. The player's controls, the computer driver, the network, a replay and an
// autopilot all fill this one value, so recording a run, replaying it and sending it over the
// network are the same thing.

namespace Vehicles::Car {

struct DriverInput {
  float throttle = 0.0f;   // throttle target, 0 to 1
  float clutch = 0.0f;     // clutch target, 0 pressed (open) to 1 released (closed)
  bool shiftUp = false;    // a rated shift one gear up, asked for this frame only
  bool shiftDown = false;  // a rated shift one gear down; asked together with shiftUp, neither
  bool nitro = false;      // the nitro button is held

  bool operator==(const DriverInput&) const = default;
};

}  // namespace Vehicles::Car
