#pragma once
// The dyno's chart: torque (orange) and power (blue) over engine speed, the fitted parts in full
// colour and, when given, the next level's curves paler beside them, so a buyer sees what the
// upgrade adds. Both scaled to the larger of the two runs; a grid line every 1000 rpm.

#include <vector>

#include "race/records/ChartCanvas.h"
#include "race/records/Dyno.h"

namespace Records {

class DynoChart {
 public:
  static constexpr engine::Color32 kTorque{255, 140, 40, 255};
  static constexpr engine::Color32 kPower{70, 190, 255, 255};
  static constexpr engine::Color32 kNextTorque{150, 95, 50, 255};
  static constexpr engine::Color32 kNextPower{60, 110, 150, 255};

  /// `next` may be empty (no further level).
  static ChartCanvas Draw(const std::vector<Dyno::Point>& fitted, const std::vector<Dyno::Point>& next, int width, int height);
};

}  // namespace Records
