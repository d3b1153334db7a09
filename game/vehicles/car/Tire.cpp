/*
 * Loads the tyre friction, replacing a negative value with 0 and warning about it.
 */
#include "vehicles/car/Tire.h"

#include "engine/core/FieldReader.h"

namespace Vehicles::Car {

void Tire::Deserialize(const engine::FieldReader& reader) {
  CarComponent::Deserialize(reader);
  reader.Read("friction", friction);
  if (friction < 0.0f) {
    reader.Warn("friction", "must not be negative; 0 is used");
    friction = 0.0f;
  }
}

}  // namespace Vehicles::Car
