/*
 * Draws a race as a picture. Draw first scans the samples for the highest values, rounds them up
 * into axis limits, and then maps times and values to pixels through two small lambdas. Grid,
 * shift marks and curves follow in that order, so the curves are drawn last.
 */
#include "race/records/SlipChart.h"

#include <algorithm>
#include <cmath>

#include "race/records/RaceTrace.h"

namespace Records {

namespace {
constexpr int kMargin = 6;
// 7200 by steps of 1000 gives 8000. The result is at least one step, so the axis limits are never
// 0 as divisors, even for a car that stood still.
float RoundUp(float v, float step) { return std::max(step, std::ceil(v / step) * step); }
}  // namespace

engine::Color32 SlipChart::ShiftColor(Vehicles::Car::CarDriverBehavior::GearShiftQuality quality) {
  using Q = Vehicles::Car::CarDriverBehavior::GearShiftQuality;
  switch (quality) {
    case Q::Nice: return {60, 220, 90, 255};
    case Q::Good: return {250, 200, 40, 255};
    // Bad leaves the switch and takes the red below, as would a value with no case.
    case Q::Bad: break;
  }
  return {235, 60, 50, 255};
}

ChartCanvas SlipChart::Draw(const RaceTrace& trace, int width, int height) {
  ChartCanvas c(width, height, kBackground);
  const auto& samples = trace.samples();
  const float endTime = samples.empty() ? 10.0f : RoundUp(samples.back().time, 1.0f);
  float topRpm = 0.0f, topSpeed = 0.0f;
  for (const auto& s : samples) {
    topRpm = std::max(topRpm, s.rpm);
    topSpeed = std::max(topSpeed, s.speed);
  }
  topRpm = RoundUp(topRpm, 1000.0f);
  topSpeed = RoundUp(topSpeed, 50.0f);
  const float left = kMargin, right = static_cast<float>(c.width() - kMargin);
  const float top = kMargin, bottom = static_cast<float>(c.height() - kMargin);
  auto x = [&](float t) { return left + (right - left) * t / endTime; };
  // Pixel rows count downwards, so a larger value is subtracted from the bottom edge.
  auto y = [&](float v, float full) { return bottom - (bottom - top) * std::clamp(v / full, 0.0f, 1.0f); };

  const float gridStep = endTime > 20.0f ? 5.0f : 1.0f;
  for (float second = 0.0f; second <= endTime; second += gridStep) c.Line(x(second), top, x(second), bottom, kGrid);
  c.Line(left, bottom, right, bottom, kGrid, 2);
  for (const auto& shift : trace.shifts()) c.Line(x(shift.time), top, x(shift.time), bottom, ShiftColor(shift.quality), 3);
  for (std::size_t i = 1; i < samples.size(); ++i) {
    const auto& a = samples[i - 1];
    const auto& b = samples[i];
    c.Line(x(a.time), y(a.rpm, topRpm), x(b.time), y(b.rpm, topRpm), kRpm, 2);
    c.Line(x(a.time), y(a.speed, topSpeed), x(b.time), y(b.speed, topSpeed), kSpeed, 2);
  }
  return c;
}

}  // namespace Records
