/*
 * Start makes an input record and gives it to the driver if none was handed over; Update then
 * edits that record in place instead of calling the driver. A shift is therefore only a request:
 * the delay and the target restart at once, without waiting to learn whether it was taken.
 */
#include "vehicles/car/AICarController.h"

#include <algorithm>

#include "engine/core/FieldReader.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "settings/MainSettings.h"
#include "vehicles/car/CarBehavior.h"
#include "vehicles/car/CarDriverBehavior.h"
#include "vehicles/car/HeldInput.h"
#include "vehicles/car/Motor.h"

namespace Vehicles::Car {

float AICarController::TargetPoint(float r, int money, float niceStart, float niceEnd) {
  // With 7500 money the skill is 0.45, so a draw of 0.80 and a nice window of 0.90 to 0.96 give
  // 0.80 + 0.45 * 0.13 = 0.8585. The clamp keeps debt from pushing the target away from the
  // window.
  const float skill = std::clamp(static_cast<float>(money) / kMoneyForFullSkill * kMaxSkill, 0.0f, kMaxSkill);
  return r + skill * ((niceStart + niceEnd) * 0.5f - r);
}

void AICarController::NewTargetPoint() {
  if (!carDriverBehavior) return;
  const float r = engine::Random::Range(carDriverBehavior->gearShiftGoodStartPoint(), kHighestTarget);
  currentTargetPoint = TargetPoint(r, GameSettings::MainSettings::money(), carDriverBehavior->gearShiftNiceStartPoint(),
                                   carDriverBehavior->gearShiftNiceEndPoint());
}

void AICarController::Start() {
  if (!input && carDriverBehavior) {
    input = std::make_shared<HeldInput>();
    input->value = carDriverBehavior->input();
    carDriverBehavior->SetInputSource(input);
  }
  NewTargetPoint();
}

void AICarController::Update() {
  if (!carBehavior || !carDriverBehavior || !carBehavior->motor || !input) return;
  DriverInput& in = input->value;
  if (Set(betDone)) {
    in.throttle = 1.0f;
    if (Set(raceStarted)) in.clutch = 1.0f;
  }
  currentDelay += engine::Time::deltaTime();
  const float maxRpm = static_cast<float>(carBehavior->motor->maxRpm);
  // In neutral the top-gear speed is infinite, so the speed test fails there.
  if (currentDelay >= gearShiftDelay && carBehavior->speed() >= kShiftSpeedShare * carBehavior->topGearSpeed() &&
      carBehavior->motorRpm() >= currentTargetPoint * maxRpm) {
    currentDelay = 0.0f;
    NewTargetPoint();  // from the window of the gear being left
    in.shiftUp = true;  // in the top gear the driver refuses it
  }
}

void AICarController::Deserialize(const engine::FieldReader& r) { r.Read("gearShiftDelay", gearShiftDelay); }

}  // namespace Vehicles::Car
