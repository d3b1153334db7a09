#include "vehicles/car/CarComponent.h"

#include "engine/core/FieldReader.h"

namespace Vehicles::Car {

void CarComponent::Deserialize(const engine::FieldReader& reader) { reader.Read("levelPoints", levelPoints); }

void CarComponent::ReadPositive(const engine::FieldReader& reader, std::string_view key, float& out) {
  float value = out;
  reader.Read(key, value);
  if (value > 0.0f)
    out = value;
  else
    reader.Warn(key, "must be greater than 0; the default is kept");
}

void CarComponent::ReadPositive(const engine::FieldReader& reader, std::string_view key, int& out) {
  int value = out;
  reader.Read(key, value);
  if (value > 0)
    out = value;
  else
    reader.Warn(key, "must be greater than 0; the default is kept");
}

}  // namespace Vehicles::Car
