#pragma once
// The time slip's chart: engine speed and road speed over the race clock, with each rated shift
// marked by a line in its rating's colour (bad red, good amber, nice green) and a grid line every
// second (every five in a race longer than 20 s). Both curves are scaled to the chart's height:
// rpm to the highest thousand reached, speed to the highest 50 km/h.

#include "engine/core/Color.h"
#include "race/records/ChartCanvas.h"
#include "vehicles/car/CarDriverBehavior.h"

namespace Records {

class RaceTrace;

class SlipChart {
 public:
  static constexpr engine::Color32 kBackground{18, 20, 28, 255};
  static constexpr engine::Color32 kGrid{52, 56, 70, 255};
  static constexpr engine::Color32 kRpm{255, 140, 40, 255};
  static constexpr engine::Color32 kSpeed{70, 190, 255, 255};

  /// The colour a shift of `quality` is marked in.
  static engine::Color32 ShiftColor(Vehicles::Car::CarDriverBehavior::GearShiftQuality quality);

  /// The chart of `trace` on a canvas of `width` x `height` pixels; an empty trace gives the grid.
  static ChartCanvas Draw(const RaceTrace& trace, int width, int height);
};

}  // namespace Records
