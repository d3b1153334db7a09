/*
 * Loads the base field and gives derived assets one guarded read, shared by the float and int
 * overloads.
 */
#include "vehicles/car/CarComponent.h"

#include "engine/core/FieldReader.h"

namespace Vehicles::Car {

void CarComponent::Deserialize(const engine::FieldReader& reader) { reader.Read("levelPoints", levelPoints); }

namespace {
template <class T>
void ReadAboveZero(const engine::FieldReader& reader, std::string_view key, T& out) {
  // Reading into a copy keeps a refused value out of the asset: 0 or -3 leaves the default, 0.01
  // replaces it.
  T value = out;
  reader.Read(key, value);
  if (value > T{0})
    out = value;
  else
    reader.Warn(key, "must be greater than 0; the default is kept");
}
}  // namespace

void CarComponent::ReadPositive(const engine::FieldReader& reader, std::string_view key, float& out) {
  ReadAboveZero(reader, key, out);
}

void CarComponent::ReadPositive(const engine::FieldReader& reader, std::string_view key, int& out) {
  ReadAboveZero(reader, key, out);
}

}  // namespace Vehicles::Car
