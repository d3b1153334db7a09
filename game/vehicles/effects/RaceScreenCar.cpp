/*
 * Keeps one shared pair of player car and race-over flag for the whole program; Set replaces both
 * together, so leaving out raceOver resets it.
 */
#include "vehicles/effects/RaceScreenCar.h"

namespace Vehicles::Effects {

namespace {
struct State {
  Car::CarBehavior* player = nullptr;
  bool raceOver = false;
};
State& Current() {
  static State state;
  return state;
}
}  // namespace

Car::CarBehavior* RaceScreenCar::player() { return Current().player; }
bool RaceScreenCar::raceOver() { return Current().raceOver; }
void RaceScreenCar::Set(Car::CarBehavior* player, bool raceOver) { Current() = State{player, raceOver}; }

}  // namespace Vehicles::Effects
