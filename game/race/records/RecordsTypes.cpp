#include "race/records/RecordsTypes.h"

#include "engine/core/TypeRegistry.h"
#include "race/records/RaceRecorder.h"
#include "race/records/TimeSlipPanel.h"

namespace Records {

void RegisterRecordsTypes() {
  engine::TypeRegistry::AddComponent<RaceRecorder>("RaceRecorder");
  engine::TypeRegistry::AddComponent<TimeSlipPanel>("TimeSlipPanel");
}

}  // namespace Records
