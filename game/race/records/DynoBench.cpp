/*
 * Runs the dyno on the fitted motor and turbo, then once more with one of the two swapped for the
 * next entry of its list. The swapped part goes straight to the dyno and is not put on the car.
 */
#include "race/records/DynoBench.h"

#include "common/BuyableAssetsCollection.h"
#include "vehicles/car/CarBehavior.h"
#include "vehicles/car/Motor.h"
#include "vehicles/car/Turbo.h"

namespace Records {

namespace {
// Level `level` of `list` (1 is its first entry) as T; null when the list has no such level.
template <class T>
std::shared_ptr<T> Level(const std::shared_ptr<BuyableAssetsCollection>& list, int level) {
  // Levels count from 1 and entries from 0: in a list of 3, selected level 2 asks for level 3,
  // entry 2; selected level 3 asks for 4 and gets null.
  if (!list || level < 1 || level > static_cast<int>(list->assets().size())) return nullptr;
  return list->assets()[static_cast<std::size_t>(level - 1)].As<T>();
}
}  // namespace

DynoBench::Runs DynoBench::Measure(TuningManager& tuning, TuningManager::PerformancePart part) {
  Runs runs;
  auto* car = tuning.carBehavior();
  if (!car || !car->motor) return runs;
  runs.fitted = Dyno::Measure(car->motor, car->turbo);
  const auto& p = tuning.performance;
  using Part = TuningManager::PerformancePart;
  if (part == Part::Motor) {
    if (auto motor = Level<Vehicles::Car::Motor>(p.motors, p.selectedMotor + 1)) runs.next = Dyno::Measure(motor, car->turbo);
  } else if (part == Part::Turbo) {
    if (auto turbo = Level<Vehicles::Car::Turbo>(p.turbos, p.selectedTurbo + 1)) runs.next = Dyno::Measure(car->motor, turbo);
  }
  return runs;
}

}  // namespace Records
