#pragma once
// The engine on the dyno: full-throttle torque (engine curve plus turbo) and power over engine
// speed, as a table of points, for the tuning screen's chart and the dyno tool's CSV.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Vehicles::Car {
class Motor;
class Turbo;
}  // namespace Vehicles::Car

namespace Records {

class Dyno {
 public:
  struct Point {
    float rpm = 0.0f;
    float torque = 0.0f;  // N·m
    float power = 0.0f;   // kW
  };
  /// Torque (N·m) over rpm.
  using TorqueCurve = std::function<float(float rpm)>;

  /// The full-throttle torque of `motor` with `turbo` (which may be null); `motor` must not be null.
  static TorqueCurve TorqueOf(std::shared_ptr<const Vehicles::Car::Motor> motor, std::shared_ptr<const Vehicles::Car::Turbo> turbo);
  /// Points every `step` rpm from `fromRpm` to `toRpm`, both included; none for a bad range or step.
  static std::vector<Point> Measure(const TorqueCurve& torque, float fromRpm, float toRpm, float step = 100.0f);
  /// The points of `motor` with `turbo` from its idle to its rev limit.
  static std::vector<Point> Measure(const std::shared_ptr<const Vehicles::Car::Motor>& motor,
                                    const std::shared_ptr<const Vehicles::Car::Turbo>& turbo);
  /// "rpm,torque_nm,power_kw" and a line per point.
  static std::string Csv(const std::vector<Point>& points);
};

}  // namespace Records
