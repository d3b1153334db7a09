/*
 * Loads the final drive ratio through ReadPositive, after the base class's own fields.
 */
#include "vehicles/car/Differencial.h"

#include "engine/core/FieldReader.h"

namespace Vehicles::Car {

void Differencial::Deserialize(const engine::FieldReader& reader) {
  CarComponent::Deserialize(reader);
  ReadPositive(reader, "relation", relation);
}

}  // namespace Vehicles::Car
