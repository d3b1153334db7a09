#pragma once
// Puts a tuned car on the dyno: the curves of its fitted motor and turbo, and of the same car with
// one part a level higher, so the tuning screen can show what a purchase adds. Reads the car's
// tuning lists; changes nothing on the car.

#include "race/records/Dyno.h"
#include "tuning/TuningManager.h"

namespace Records {

class DynoBench {
 public:
  struct Runs {
    std::vector<Dyno::Point> fitted;
    /// With `part` one level up; empty when there is no higher level or the part does not change
    /// the curves (only the motor and the turbo do).
    std::vector<Dyno::Point> next;
  };

  /// The runs of `tuning`'s car; both empty when the car has no motor.
  static Runs Measure(TuningManager& tuning, TuningManager::PerformancePart part);
};

}  // namespace Records
