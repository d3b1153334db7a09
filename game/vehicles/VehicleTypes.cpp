/*
 * Enters the vehicle components in the type registry under their class names. MotoPhysics is
 * declared in the global namespace and is found from here by ordinary name lookup.
 */
#include "vehicles/VehicleTypes.h"

#include "engine/core/TypeRegistry.h"
#include "vehicles/BreakRotationController.h"
#include "vehicles/MotoPhysics.h"
#include "vehicles/WheelsBehavior.h"

namespace Vehicles {

void RegisterVehicleTypes() {
  using engine::TypeRegistry;
  TypeRegistry::AddComponent<WheelsBehavior>("WheelsBehavior");
  TypeRegistry::AddComponent<MotoPhysics>("MotoPhysics");
  TypeRegistry::AddComponent<BreakRotationController>("BreakRotationController");
}

}  // namespace Vehicles
