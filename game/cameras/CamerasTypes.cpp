/*
 * Ties three camera components to the names data files use for them; a string changed here no
 * longer matches existing data.
 */
#include "cameras/CamerasTypes.h"

#include "cameras/GearShiftEffect.h"
#include "cameras/TargetFocus.h"
#include "cameras/VehicleFollow.h"
#include "engine/core/TypeRegistry.h"

namespace Cameras {

void RegisterCamerasTypes() {
  engine::TypeRegistry::AddComponent<TargetFocus>("TargetFocus");
  engine::TypeRegistry::AddComponent<VehicleFollow>("VehicleFollow");
  engine::TypeRegistry::AddComponent<GearShiftEffect>("GearShiftEffect");
}

}  // namespace Cameras
