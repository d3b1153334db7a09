/*
 * Loads the nitro settings; duration goes through ReadPositive, extraTorque through a plain read.
 */
#include "vehicles/car/Nitro.h"

#include "engine/core/FieldReader.h"

namespace Vehicles::Car {

void Nitro::Deserialize(const engine::FieldReader& reader) {
  CarComponent::Deserialize(reader);
  reader.Read("extraTorque", extraTorque);
  ReadPositive(reader, "duration", duration);
}

}  // namespace Vehicles::Car
