#pragma once

namespace Vehicles::Car {

/// Registers the seven drivetrain asset types under their type names ("Motor", "Clutch", ...).
void RegisterDrivetrainTypes();

}  // namespace Vehicles::Car
