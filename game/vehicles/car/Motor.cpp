/*
 * Provides the engine's default curves, works out its torque at a given speed and loads its
 * settings.
 */
#include "vehicles/car/Motor.h"

#include <algorithm>

#include "engine/core/FieldReader.h"
#include "vehicles/car/DrivetrainCurves.h"

namespace Vehicles::Car {

// Torque peaks at 80% of maxRpm and drops to 0.6 at the limit, so the last revs pull less.
engine::AnimationCurve Motor::DefaultTorqueCurve() {
  return engine::AnimationCurve::Flat({{0.0f, 0.1f}, {0.4f, 0.8f}, {0.8f, 1.0f}, {1.0f, 0.6f}});
}

engine::AnimationCurve Motor::DefaultBrakeCurve() { return SlopedHalfCurve(); }

// With the defaults, 2600 rpm gives ratio 0.4 and 0.8 × 400 = 320. Speeds outside 0 to maxRpm get
// the torque of the nearer end.
float Motor::GetCurveTorque(float rpm) const {
  const float ratio = std::clamp(rpm / static_cast<float>(maxRpm), 0.0f, 1.0f);
  return torqueCurve.Evaluate(ratio) * maxTorque;
}

void Motor::Deserialize(const engine::FieldReader& reader) {
  CarComponent::Deserialize(reader);
  reader.Read("minRpm", minRpm);
  // GetCurveTorque divides by maxRpm, so it must not be 0.
  ReadPositive(reader, "maxRpm", maxRpm);
  ReadPositive(reader, "rpmLerp", rpmLerp);
  reader.Read("idlingTorque", idlingTorque);
  reader.Read("maxTorque", maxTorque);
  reader.Read("torqueCurve", torqueCurve);
  reader.Read("brakeCurve", brakeCurve);
  reader.Read("electronicInjection", electronicInjection);
  reader.Read("randomFactor", randomFactor);
  ReadPositive(reader, "crankshaftMass", crankshaftMass);
  reader.Read("angularDrag", angularDrag);
  // Kept as written, but an idle at or above the rev limit leaves an engine that never pulls.
  if (minRpm < 0 || minRpm >= maxRpm) reader.Warn("minRpm", "should lie between 0 and maxRpm");
}

}  // namespace Vehicles::Car
