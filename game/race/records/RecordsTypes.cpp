/*
 * Hands the record components to the engine's type registry, each under a string equal to its
 * class name. A component added to this folder needs its own include and line here.
 */
#include "race/records/RecordsTypes.h"

#include "engine/core/TypeRegistry.h"
#include "race/records/CoachTick.h"
#include "race/records/DynoPanel.h"
#include "race/records/GhostCar.h"
#include "race/records/RaceRecorder.h"
#include "race/records/TimeSlipPanel.h"

namespace Records {

void RegisterRecordsTypes() {
  engine::TypeRegistry::AddComponent<RaceRecorder>("RaceRecorder");
  engine::TypeRegistry::AddComponent<TimeSlipPanel>("TimeSlipPanel");
  engine::TypeRegistry::AddComponent<CoachTick>("CoachTick");
  engine::TypeRegistry::AddComponent<DynoPanel>("DynoPanel");
  engine::TypeRegistry::AddComponent<GhostCar>("GhostCar");
}

}  // namespace Records
