#pragma once

namespace Vehicles::Car {

/// Registers the car's components (CarBehavior, CarDriverBehavior) and the seven drivetrain asset
/// types under their type names ("Motor", "Clutch", ...).
void RegisterCarTypes();

}  // namespace Vehicles::Car
