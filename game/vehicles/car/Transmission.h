#pragma once
// Gearbox settings. Gears are numbered -1 reverse, 0 neutral, 1 to gearsCount forward.

#include <vector>

#include "vehicles/car/CarComponent.h"

namespace Vehicles::Car {

class Transmission : public CarComponent {
 public:
  static constexpr const char* kTypeName = "Transmission";

  /// Ratios of the forward gears, first gear first.
  std::vector<float> relations{3.45f, 1.94f, 1.29f, 0.97f, 0.80f};
  float reverseRelation = 3.17f;
  /// Length (s) of a gear change.
  float shiftingDuration = 1.0f;

  /// The number of forward gears.
  int gearsCount() const { return static_cast<int>(relations.size()); }

  /// The ratio of `gear`: 0 for neutral, reverseRelation for -1. Throws std::out_of_range with
  /// the message `"gear" is out of length.` for a gear below -1 or above gearsCount.
  float GetGearRelation(int gear) const;

  void Deserialize(const engine::FieldReader& reader) override;
};

}  // namespace Vehicles::Car
