/*
 * Turns two dyno runs into one picture. The peaks of both runs are found first because the
 * coordinates are scaled by them; then grid, base line and curves go onto the canvas in that
 * order, later strokes over earlier ones.
 */
#include "race/records/DynoChart.h"

#include <algorithm>
#include <cmath>

#include "race/records/SlipChart.h"

namespace Records {

namespace {
constexpr int kMargin = 6;
}

ChartCanvas DynoChart::Draw(const std::vector<Dyno::Point>& fitted, const std::vector<Dyno::Point>& next, int width, int height) {
  ChartCanvas c(width, height, SlipChart::kBackground);
  // Starting above zero keeps the divisions below valid when both runs are empty.
  float topRpm = 1000.0f, topTorque = 1.0f, topPower = 1.0f;
  for (const auto* run : {&fitted, &next})
    for (const auto& p : *run) {
      topRpm = std::max(topRpm, p.rpm);
      topTorque = std::max(topTorque, p.torque);
      topPower = std::max(topPower, p.power);
    }
  // A peak of 7200 rpm becomes 8000, so the last grid line falls on the right edge.
  topRpm = std::ceil(topRpm / 1000.0f) * 1000.0f;
  const float left = kMargin, right = static_cast<float>(c.width() - kMargin);
  const float top = kMargin, bottom = static_cast<float>(c.height() - kMargin);
  auto x = [&](float rpm) { return left + (right - left) * rpm / topRpm; };
  // A peak reaches 95% of the height: on a 270 high canvas, 264 - 258 * 0.95 = 18.9.
  auto y = [&](float v, float full) { return bottom - (bottom - top) * std::clamp(v / full, 0.0f, 1.0f) * 0.95f; };
  for (float rpm = 0.0f; rpm <= topRpm; rpm += 1000.0f) c.Line(x(rpm), top, x(rpm), bottom, SlipChart::kGrid);
  c.Line(left, bottom, right, bottom, SlipChart::kGrid, 2);
  auto curves = [&](const std::vector<Dyno::Point>& run, engine::Color32 torque, engine::Color32 power, int thickness) {
    for (std::size_t i = 1; i < run.size(); ++i) {
      const auto& a = run[i - 1];
      const auto& b = run[i];
      c.Line(x(a.rpm), y(a.torque, topTorque), x(b.rpm), y(b.torque, topTorque), torque, thickness);
      c.Line(x(a.rpm), y(a.power, topPower), x(b.rpm), y(b.power, topPower), power, thickness);
    }
  };
  curves(next, kNextTorque, kNextPower, 2);
  curves(fitted, kTorque, kPower, 3);
  return c;
}

}  // namespace Records
