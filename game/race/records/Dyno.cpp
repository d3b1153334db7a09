/*
 * Samples a torque function over a range of engine speeds and works out the power at each one.
 * TorqueOf joins motor and turbo into a single function, Measure walks it, and Csv prints the
 * resulting points. The Measure overload for a motor returns no points for a null one, which
 * TorqueOf would go on to dereference.
 */
#include "race/records/Dyno.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Mathf.h"
#include "engine/core/NumberFormat.h"
#include "vehicles/car/Motor.h"
#include "vehicles/car/Turbo.h"

namespace Records {

namespace {
// More points than any chart or table needs.
constexpr float kMaxPoints = 10000.0f;
}

Dyno::TorqueCurve Dyno::TorqueOf(std::shared_ptr<const Vehicles::Car::Motor> motor, std::shared_ptr<const Vehicles::Car::Turbo> turbo) {
  // The function shares ownership of both parts, so it stays usable after the caller lets go of
  // them.
  return [motor = std::move(motor), turbo = std::move(turbo)](float rpm) {
    float t = motor->GetCurveTorque(rpm);
    // The turbo's curve runs over the share of maxRpm: 3000 of 6000 rpm reads it at 0.5.
    if (turbo) t += turbo->torqueCurve.Evaluate(engine::Mathf::Clamp01(rpm / static_cast<float>(motor->maxRpm))) * turbo->maxTorque;
    return t;
  };
}

std::vector<Dyno::Point> Dyno::Measure(const TorqueCurve& torque, float fromRpm, float toRpm, float step) {
  std::vector<Point> points;
  // The negated comparisons also turn away NaN, and the step is tested before it divides.
  if (!torque || !(step > 0.0f) || !(toRpm >= fromRpm) || !std::isfinite(toRpm) || (toRpm - fromRpm) / step > kMaxPoints) return points;
  // Every step, and the rev limit itself even when the steps do not land on it.
  for (int i = 0;; ++i) {
    // From 800 to 1050 in steps of 100 this gives 800, 900, 1000 and 1050. Multiplying by i keeps
    // rounding errors from adding up.
    const float rpm = std::min(fromRpm + step * static_cast<float>(i), toRpm);
    const float t = torque(rpm);
    // Torque times angular speed in radians per second gives watts, then kilowatts: 100 N·m at
    // 3000 rpm is about 31.4 kW.
    points.push_back({rpm, t, t * rpm * 2.0f * std::numbers::pi_v<float> / 60.0f / 1000.0f});
    if (rpm >= toRpm) break;
  }
  return points;
}

std::vector<Dyno::Point> Dyno::Measure(const std::shared_ptr<const Vehicles::Car::Motor>& motor,
                                       const std::shared_ptr<const Vehicles::Car::Turbo>& turbo) {
  if (!motor) return {};
  return Measure(TorqueOf(motor, turbo), static_cast<float>(motor->minRpm), static_cast<float>(motor->maxRpm));
}

std::string Dyno::Csv(const std::vector<Point>& points) {
  std::string csv = "rpm,torque_nm,power_kw\n";
  for (const Point& p : points)
    csv += engine::NumberFormat::Format(p.rpm, "0") + "," + engine::NumberFormat::Format(p.torque, "0.0") + "," +
           engine::NumberFormat::Format(p.power, "0.0") + "\n";
  return csv;
}

}  // namespace Records
