#pragma once

namespace Vehicles {

/// Registers the vehicle components by the names car templates use.
void RegisterVehicleTypes();

}  // namespace Vehicles
