#pragma once
// The best moment to shift up in each gear, from the car's fitted engine and turbo curves and its
// gear ratios: the engine speed at which the wheel torque in the next gear overtakes the torque in
// the current one, or the rev limit when it never does. After a race it tells how much time each
// of the player's shifts lost against that point.
//
// Time lost: while the car ran at road speeds between where it shifted and where the coach would
// have, it pushed with the weaker of the two gears. Over those frames of the trace, each second
// counts for the share of wheel torque missing against the stronger gear (1 - weaker / stronger);
// the limiter gives no torque, so a second on it is a second lost.

#include <functional>
#include <vector>

namespace Vehicles::Car {
class CarBehavior;
}

namespace Records {

class RaceTrace;

class ShiftCoach {
 public:
  /// What the coach reads of a car.
  struct Gearing {
    /// Engine (and turbo) torque at an engine speed in rpm, at full throttle.
    std::function<float(float rpm)> torque;
    float maxRpm = 0.0f;
    /// Forward gear ratios, first gear first.
    std::vector<float> ratios;
    /// Road speed (km/h) at maxRpm in each forward gear.
    std::vector<float> topSpeeds;
  };
  struct ShiftLoss {
    int fromGear = 0;
    float rpm = 0.0f;      // where the shift was asked for
    float bestRpm = 0.0f;  // where the coach would have shifted
    float lost = 0.0f;     // s
  };

  explicit ShiftCoach(Gearing gearing);
  /// The gearing of `car`'s fitted motor, turbo, gearbox, final drive and driven wheels; empty
  /// ratios when the car lacks one of them.
  static Gearing GearingOf(Vehicles::Car::CarBehavior& car);

  const Gearing& gearing() const { return m_gearing; }
  /// The best up-shift rpm of each forward gear but the top one (index 0: first gear).
  const std::vector<float>& bestRpms() const { return m_best; }
  /// The best up-shift rpm out of `gear` (1-based); maxRpm for the top gear or a gear not there.
  float BestRpm(int gear) const;
  /// The wheel torque (engine torque times ratio) in `gear` at a road speed in km/h; 0 on the
  /// limiter or beyond it.
  float WheelTorque(int gear, float speed) const;

  /// The time each up-shift of `trace` lost against the coach, in the order of the shifts.
  std::vector<ShiftLoss> Losses(const RaceTrace& trace) const;

 private:
  float FindBest(int gear) const;

  Gearing m_gearing;
  std::vector<float> m_best;
};

}  // namespace Records
