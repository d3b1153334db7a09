#include "race/records/CoachTick.h"

#include "engine/core/FieldReader.h"
#include "race/CarController.h"
#include "race/GameplayManager.h"
#include "race/records/ShiftCoach.h"
#include "vehicles/car/CarBehavior.h"

namespace Records {

void CoachTick::Update() {
  auto* car = GameplayManager::player.carBehavior.get();
  if (car != m_car) {
    // A new car (or none): its coach is worked out once, the curves do not change in a race.
    m_car = car;
    m_coach = car ? std::make_shared<ShiftCoach>(ShiftCoach::GearingOf(*car)) : nullptr;
  }
  const int gear = car ? car->gear() : 0;
  const bool coached = m_coach && controller && gear >= 1 && gear < static_cast<int>(m_coach->gearing().ratios.size());
  m_shownRpm = coached ? m_coach->BestRpm(gear) : 0.0f;
  if (mark) mark->SetActive(coached);
  if (coached) transform().SetLocalEulerAngles({0.0f, 0.0f, controller->RpmNeedleAngle(m_shownRpm)});
}

void CoachTick::Deserialize(const engine::FieldReader& r) {
  r.ReadComponent("controller", controller);
  r.ReadObject("mark", mark);
}

}  // namespace Records
