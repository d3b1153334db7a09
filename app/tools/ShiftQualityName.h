#pragma once
// How the tools' JSON lines and time series name a shift's rating.

#include "vehicles/car/CarDriverBehavior.h"

namespace tools {

inline const char* QualityName(Vehicles::Car::CarDriverBehavior::GearShiftQuality q) {
  using Q = Vehicles::Car::CarDriverBehavior::GearShiftQuality;
  switch (q) {
    case Q::Bad: return "bad";
    case Q::Good: return "good";
    case Q::Nice: return "nice";
  }
  return "?";
}

}  // namespace tools
