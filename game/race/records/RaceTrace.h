#pragma once
// What one car did in a race, frame by frame from the start word on: the race clock, the distance
// from the start line, the road speed, the engine speed and the gear, plus its rated shifts and the
// moment its pilot first pressed the throttle. The time slip, its chart and the shift coach read it.

#include <optional>
#include <vector>

#include "vehicles/car/CarDriverBehavior.h"

namespace Records {

class RaceTrace {
 public:
  struct Sample {
    float time = 0.0f;      // race seconds
    float distance = 0.0f;  // world units (1 unit = 1 m) from the start line, origin of the car
    float speed = 0.0f;     // km/h
    float rpm = 0.0f;
    int gear = 0;
    float height = 0.0f;  // world units above the start line, origin of the car
    float angle = 0.0f;   // degrees the body is turned about the depth axis
  };
  struct Shift {
    float time = 0.0f;  // race seconds when the shift was asked for
    float rpm = 0.0f;
    float speed = 0.0f;  // km/h
    int newGear = 0;
    Vehicles::Car::CarDriverBehavior::GearShiftQuality quality = Vehicles::Car::CarDriverBehavior::GearShiftQuality::Bad;
  };

  /// Appends one frame; samples must come in race-clock order (an earlier one is ignored).
  void Add(const Sample& sample);
  void AddShift(const Shift& shift) { m_shifts.push_back(shift); }
  /// The race second of the first throttle; kept from the first call on.
  void MarkThrottle(float time);

  const std::vector<Sample>& samples() const { return m_samples; }
  const std::vector<Shift>& shifts() const { return m_shifts; }
  std::optional<float> firstThrottle() const { return m_firstThrottle; }

  /// The race second and speed (km/h) at which the car reached `distance`, interpolated between
  /// the two samples that straddle it; none when the trace never gets there.
  struct Crossing {
    float time = 0.0f;
    float speed = 0.0f;
  };
  std::optional<Crossing> CrossingAt(float distance) const;

 private:
  std::vector<Sample> m_samples;
  std::vector<Shift> m_shifts;
  std::optional<float> m_firstThrottle;
};

}  // namespace Records
