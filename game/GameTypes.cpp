#include "GameTypes.h"

#include "engine/audio/AudioTypes.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderTypes.h"
#include "settings/SettingsTypes.h"
#include "tuning/TuningTypes.h"
#include "vehicles/VehicleTypes.h"
#include "vehicles/car/DrivetrainTypes.h"

namespace game {

void RegisterGameTypes() {
  // The engine's components first: the game's templates are made of them too.
  engine::RegisterPhysicsTypes();
  engine::RegisterRenderTypes();
  engine::RegisterAudioTypes();
  GameSettings::RegisterSettingsTypes();
  Vehicles::RegisterVehicleTypes();
  Vehicles::Car::RegisterDrivetrainTypes();
  RegisterTuningTypes();
}

}  // namespace game
