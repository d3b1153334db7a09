/*
 * Works out where to shift up and what the shifts of a race cost. GearingOf reads a car into plain
 * numbers and a torque function, the constructor runs FindBest once for each gear that has one
 * above it, and Losses compares the shifts of a trace with those results. Road speed is the common
 * scale: WheelTorque converts it to engine speed through the top speed of a gear, so two gears can
 * be compared at the same speed.
 */
#include "race/records/ShiftCoach.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Units.h"
#include "race/records/Dyno.h"
#include "race/records/RaceTrace.h"
#include "vehicles/WheelsBehavior.h"
#include "vehicles/car/CarBehavior.h"
#include "vehicles/car/Differencial.h"
#include "vehicles/car/Motor.h"
#include "vehicles/car/Transmission.h"

namespace Records {

namespace {
// Steps of the search for the crossing, then halvings of the step that holds it.
constexpr int kScanSteps = 400;
// At 8000 rpm a scan step is 20 rpm, and 20 halvings shrink that to the limit of float precision.
constexpr int kHalvings = 20;
}  // namespace

ShiftCoach::ShiftCoach(Gearing gearing) : m_gearing(std::move(gearing)) {
  // FindBest reads m_gearing, so the gearing must be in place first. Five ratios give four
  // results, and an empty gearing gives none.
  for (int g = 1; g < static_cast<int>(m_gearing.ratios.size()); ++g) m_best.push_back(FindBest(g));
}

ShiftCoach::Gearing ShiftCoach::GearingOf(Vehicles::Car::CarBehavior& car) {
  Gearing g;
  if (!car.motor || !car.transmission || !car.differential) return g;
  g.maxRpm = static_cast<float>(car.motor->maxRpm);
  g.torque = Dyno::TorqueOf(car.motor, car.turbo);
  g.ratios = car.transmission->relations;
  const auto* wheels = car.wheelsBehavior();
  const float circumference = wheels ? wheels->GetMotorWheelsCircumference() : 0.0f;
  for (float ratio : g.ratios) {
    // At 7000 rpm, a ratio of 3.5 and a final drive of 4 turn the wheels at 500 rpm. A ratio that
    // is not positive gets a top speed of 0, for which WheelTorque returns 0.
    const float wheelRpm = ratio > 0.0f ? g.maxRpm / ratio / car.differential->relation : 0.0f;
    g.topSpeeds.push_back(engine::Units::UnitsPerSecondToKmh(engine::Units::RpmToRevolutionsPerSecond(wheelRpm) * circumference));
  }
  return g;
}

float ShiftCoach::BestRpm(int gear) const {
  if (gear < 1 || gear > static_cast<int>(m_best.size())) return m_gearing.maxRpm;
  return m_best[static_cast<std::size_t>(gear - 1)];
}

float ShiftCoach::WheelTorque(int gear, float speed) const {
  const auto& r = m_gearing.ratios;
  const auto& top = m_gearing.topSpeeds;
  if (gear < 1 || gear > static_cast<int>(r.size()) || gear > static_cast<int>(top.size()) || !m_gearing.torque) return 0.0f;
  const auto i = static_cast<std::size_t>(gear - 1);
  if (top[i] <= 0.0f) return 0.0f;
  // Within a gear, engine speed is proportional to road speed: 30 km/h in a gear that tops out at
  // 60 is half of maxRpm.
  const float rpm = m_gearing.maxRpm * speed / top[i];
  if (rpm >= m_gearing.maxRpm) return 0.0f;
  return std::max(m_gearing.torque(rpm), 0.0f) * r[i];
}

float ShiftCoach::FindBest(int gear) const {
  const auto& r = m_gearing.ratios;
  const float ratio = r[static_cast<std::size_t>(gear - 1)], next = r[static_cast<std::size_t>(gear)];
  const float maxRpm = m_gearing.maxRpm;
  if (!m_gearing.torque || ratio <= 0.0f || next <= 0.0f || maxRpm <= 0.0f) return maxRpm;
  // Shifting at rpm lands the engine at rpm * next / ratio; the next gear is better once its
  // wheel torque there is at least the current gear's.
  auto nextWins = [&](float rpm) { return m_gearing.torque(rpm * next / ratio) * next >= m_gearing.torque(rpm) * ratio; };
  // Only past the current gear's strongest point: below it the current gear still gains.
  float peak = 0.0f, peakTorque = -1.0f;
  for (int i = 0; i <= kScanSteps; ++i) {
    const float rpm = maxRpm * static_cast<float>(i) / kScanSteps;
    // The strict comparison keeps the lowest rpm of a flat peak, and starting from -1 lets a
    // torque of 0 count.
    if (const float t = m_gearing.torque(rpm); t > peakTorque) {
      peakTorque = t;
      peak = rpm;
    }
  }
  const float step = maxRpm / kScanSteps;
  for (float rpm = peak; rpm < maxRpm; rpm += step) {
    const float hi = std::min(rpm + step, maxRpm);
    if (!nextWins(hi)) continue;
    float lo = rpm;
    float up = hi;
    // True when the next gear already wins at the peak, which is then the answer.
    if (nextWins(lo)) return lo;
    // Throughout the halving the next gear loses at lo and wins at up, so up is the side to
    // return.
    for (int k = 0; k < kHalvings; ++k) {
      const float mid = 0.5f * (lo + up);
      (nextWins(mid) ? up : lo) = mid;
    }
    return up;
  }
  return maxRpm;
}

std::vector<ShiftCoach::ShiftLoss> ShiftCoach::Losses(const RaceTrace& trace) const {
  std::vector<ShiftLoss> out;
  const auto& samples = trace.samples();
  for (const auto& shift : trace.shifts()) {
    const int from = shift.newGear - 1;
    if (from < 1 || from >= static_cast<int>(m_gearing.ratios.size()) || from > static_cast<int>(m_gearing.topSpeeds.size()))
      continue;
    ShiftLoss loss{from, shift.rpm, BestRpm(from), 0.0f};
    // With a best rpm of 6000 out of 7500 and a top speed of 50 km/h, the best speed is 40 km/h.
    const float bestSpeed = loss.bestRpm / m_gearing.maxRpm * m_gearing.topSpeeds[static_cast<std::size_t>(from - 1)];
    const bool early = shift.speed < bestSpeed;
    // Early: the frames after the shift in the next gear below the best speed. Late: the frames
    // before it in this gear above the best speed.
    const int weakGear = early ? shift.newGear : from;
    const int strongGear = early ? from : shift.newGear;
    const float lo = std::min(shift.speed, bestSpeed), hi = std::max(shift.speed, bestSpeed);
    for (std::size_t i = 1; i < samples.size(); ++i) {
      const auto& s = samples[i];
      if (s.gear != weakGear || (early ? s.time < shift.time : s.time > shift.time)) continue;
      if (s.speed < lo || s.speed > hi) continue;
      const float strong = WheelTorque(strongGear, s.speed);
      // Avoids dividing by zero where the stronger gear gives no torque.
      if (strong <= 0.0f) continue;
      // 300 against 400 is a share of 0.25, so a frame of 0.02 s adds 0.005 s. The clamp gives 0
      // when the supposedly weaker gear pulls harder, so no frame earns time back.
      const float share = std::clamp(1.0f - WheelTorque(weakGear, s.speed) / strong, 0.0f, 1.0f);
      loss.lost += share * (s.time - samples[i - 1].time);
    }
    out.push_back(loss);
  }
  return out;
}

}  // namespace Records
