/*
 * Serves the held input to the driver frame after frame.
 */
#include "vehicles/car/HeldInput.h"

namespace Vehicles::Car {

DriverInput HeldInput::Next(const CarDriverBehavior& /*driver*/) {
  // Copied before the requests are cleared, so this frame still carries them.
  const DriverInput out = value;
  value.shiftUp = value.shiftDown = false;
  return out;
}

}  // namespace Vehicles::Car
