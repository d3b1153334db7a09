/*
 * Enters the car's components and drivetrain assets in the engine's type registry, tying each C++
 * type to a name.
 */
#include "vehicles/car/CarTypes.h"

#include "engine/core/TypeRegistry.h"
#include "vehicles/car/CarBehavior.h"
#include "vehicles/car/CarDriverBehavior.h"
#include "vehicles/car/Clutch.h"
#include "vehicles/car/Differencial.h"
#include "vehicles/car/EngineSoundBehavior.h"
#include "vehicles/car/Motor.h"
#include "vehicles/car/Nitro.h"
#include "vehicles/car/Tire.h"
#include "vehicles/car/Transmission.h"
#include "vehicles/car/Turbo.h"

namespace Vehicles::Car {

// The three components are registered under names spelled out here, which repeat the class names
// by hand; renaming a class leaves its registered name as it was.
void RegisterCarTypes() {
  engine::TypeRegistry::AddComponent<CarBehavior>("CarBehavior");
  engine::TypeRegistry::AddComponent<CarDriverBehavior>("CarDriverBehavior");
  engine::TypeRegistry::AddComponent<EngineSoundBehavior>("EngineSoundBehavior");
  // The seven assets take their names from kTypeName, so editing that constant also changes the
  // registered name.
  engine::TypeRegistry::AddAsset<Motor>(Motor::kTypeName);
  engine::TypeRegistry::AddAsset<Clutch>(Clutch::kTypeName);
  engine::TypeRegistry::AddAsset<Transmission>(Transmission::kTypeName);
  engine::TypeRegistry::AddAsset<Differencial>(Differencial::kTypeName);
  engine::TypeRegistry::AddAsset<Turbo>(Turbo::kTypeName);
  engine::TypeRegistry::AddAsset<Nitro>(Nitro::kTypeName);
  engine::TypeRegistry::AddAsset<Tire>(Tire::kTypeName);
}

}  // namespace Vehicles::Car
