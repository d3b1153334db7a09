#include "vehicles/VehicleTypes.h"

#include "engine/core/TypeRegistry.h"
#include "vehicles/BreakRotationController.h"
#include "vehicles/MotoPhysics.h"
#include "vehicles/WheelsBehavior.h"
#include "vehicles/car/CarBehavior.h"
#include "vehicles/car/CarDriverBehavior.h"

namespace Vehicles {

void RegisterVehicleTypes() {
  using engine::TypeRegistry;
  TypeRegistry::AddComponent<Car::CarBehavior>("CarBehavior");
  TypeRegistry::AddComponent<Car::CarDriverBehavior>("CarDriverBehavior");
  TypeRegistry::AddComponent<WheelsBehavior>("WheelsBehavior");
  TypeRegistry::AddComponent<MotoPhysics>("MotoPhysics");
  TypeRegistry::AddComponent<BreakRotationController>("BreakRotationController");
}

}  // namespace Vehicles
