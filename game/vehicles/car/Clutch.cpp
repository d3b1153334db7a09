/*
 * Supplies the clutch's default grip curve and loads its settings.
 */
#include "vehicles/car/Clutch.h"

#include "engine/core/FieldReader.h"

namespace Vehicles::Car {

// Grip comes in early: at pedal ratio 0.8 it has already reached 0.9.
engine::AnimationCurve Clutch::DefaultFrictionCurve() {
  return engine::AnimationCurve::Flat({{0.0f, 0.0f}, {0.8f, 0.9f}, {1.0f, 1.0f}});
}

void Clutch::Deserialize(const engine::FieldReader& reader) {
  CarComponent::Deserialize(reader);
  reader.Read("frictionCurve", frictionCurve);
  ReadPositive(reader, "lerp", lerp);
}

}  // namespace Vehicles::Car
