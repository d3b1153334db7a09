/*
 * Supplies the turbo's default boost curve and loads its settings.
 */
#include "vehicles/car/Turbo.h"

#include "engine/core/FieldReader.h"
#include "vehicles/car/DrivetrainCurves.h"

namespace Vehicles::Car {

// Motor's default brake curve comes from the same function, so a change there alters both.
engine::AnimationCurve Turbo::DefaultTorqueCurve() { return SlopedHalfCurve(); }

void Turbo::Deserialize(const engine::FieldReader& reader) {
  CarComponent::Deserialize(reader);
  reader.Read("maxTorque", maxTorque);
  reader.Read("torqueCurve", torqueCurve);
}

}  // namespace Vehicles::Car
