#pragma once
// Where a car's driver takes its input from: exactly one source at a time, chosen by whoever
// spawns the car (CarDriverBehavior::SetInputSource). Implementations: Autopilot, RecordedInput,
// InputRecorder; the player's controls and the network player fill one the same way.

#include "vehicles/car/DriverInput.h"

namespace Vehicles::Car {

class CarDriverBehavior;

class DriverInputSource {
 public:
  virtual ~DriverInputSource() = default;

  /// The input for the next frame. Asked by the driver alone, once when the source is set and
  /// then once at the end of every frame; `driver` is the asking driver, for rules that look at
  /// its car.
  virtual DriverInput Next(const CarDriverBehavior& driver) = 0;
};

}  // namespace Vehicles::Car
