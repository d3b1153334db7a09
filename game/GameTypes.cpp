#include "GameTypes.h"

#include "settings/SettingsTypes.h"
#include "tuning/TuningTypes.h"
#include "vehicles/car/DrivetrainTypes.h"

namespace game {

void RegisterGameTypes() {
  GameSettings::RegisterSettingsTypes();
  Vehicles::Car::RegisterDrivetrainTypes();
  RegisterTuningTypes();
}

}  // namespace game
