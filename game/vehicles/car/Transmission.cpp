/*
 * Maps gear numbers to ratios and loads the gearbox, accepting or rejecting the list of forward
 * ratios as a whole.
 */
#include "vehicles/car/Transmission.h"

#include <stdexcept>

#include "engine/core/FieldReader.h"

namespace Vehicles::Car {

// With the five default gears, 1 gives 3.45, 5 gives 0.80 and 6 throws. The range check comes
// first, so the index below stays inside the vector.
float Transmission::GetGearRelation(int gear) const {
  if (gear < -1 || gear > gearsCount()) throw std::out_of_range("\"gear\" is out of length.");
  if (gear == 0) return 0.0f;
  if (gear == -1) return reverseRelation;
  return relations[static_cast<std::size_t>(gear - 1)];
}

void Transmission::Deserialize(const engine::FieldReader& reader) {
  CarComponent::Deserialize(reader);
  // Read into a copy so that a rejected list leaves the current ratios untouched.
  std::vector<float> read = relations;
  reader.Read("relations", read);
  bool usable = !read.empty();
  for (float r : read) usable = usable && r > 0.0f;
  if (usable)
    relations = std::move(read);
  else
    reader.Warn("relations", "needs at least one gear and every ratio above 0; the default gearbox is kept");
  ReadPositive(reader, "reverseRelation", reverseRelation);
  ReadPositive(reader, "shiftingDuration", shiftingDuration);
}

}  // namespace Vehicles::Car
