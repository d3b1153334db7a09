#pragma once
// The player's car as the race screen sees it: the race manager (or a preview scene standing in
// for it) names the car and says when the race is over; the race screen's effects read it.

namespace Vehicles::Car {
class CarBehavior;
}

namespace Vehicles::Effects {

class RaceScreenCar {
 public:
  /// The player's car, or none; not owned. The caller clears it before the car is destroyed.
  static Car::CarBehavior* player();
  static bool raceOver();
  static void Set(Car::CarBehavior* player, bool raceOver = false);
  static void Clear() { Set(nullptr, false); }
};

}  // namespace Vehicles::Effects
