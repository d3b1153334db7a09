#include "vehicles/VehicleTypes.h"

#include "engine/core/TypeRegistry.h"
#include "vehicles/MotoPhysics.h"
#include "vehicles/WheelsBehavior.h"
#include "vehicles/car/CarBehavior.h"
#include "vehicles/car/CarDriverBehavior.h"
#include "vehicles/car/EngineSoundBehavior.h"

namespace Vehicles {

void RegisterVehicleTypes() {
  using engine::TypeRegistry;
  TypeRegistry::AddComponent<Car::CarBehavior>("CarBehavior");
  TypeRegistry::AddComponent<Car::CarDriverBehavior>("CarDriverBehavior");
  TypeRegistry::AddComponent<Car::EngineSoundBehavior>("EngineSoundBehavior");
  TypeRegistry::AddComponent<WheelsBehavior>("WheelsBehavior");
  TypeRegistry::AddComponent<MotoPhysics>("MotoPhysics");
}

}  // namespace Vehicles
