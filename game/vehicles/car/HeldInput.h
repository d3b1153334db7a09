#pragma once
// A car's input held from frame to frame: whoever pilots the car at the moment (the race
// manager's roll-in, then the computer driver, the player's controls or the headless autopilot)
// writes `value`; the driver takes it at the end of each frame. A shift request is handed out
// once, the pedals and the nitro button stay as last written.

#include "vehicles/car/DriverInputSource.h"

namespace Vehicles::Car {

class HeldInput : public DriverInputSource {
 public:
  /// What the pilot asks for now.
  DriverInput value;

  /// The held value; clears the shift requests it hands out.
  DriverInput Next(const CarDriverBehavior& driver) override;
};

}  // namespace Vehicles::Car
