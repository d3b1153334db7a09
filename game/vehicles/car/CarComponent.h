#pragma once
// Base of the seven drivetrain settings assets (engine, clutch, gearbox, differential, turbo,
// nitro, tyre). They hold numbers and curves only; CarBehavior runs the simulation that reads
// them. Assets are shared between cars and never written at run time.

#include <string_view>

#include "engine/core/Asset.h"

namespace engine {
class FieldReader;
}

namespace Vehicles::Car {

class CarComponent : public engine::Asset {
 public:
  /// Designer bookkeeping: no part of the game reads it.
  int levelPoints = 0;

  void Deserialize(const engine::FieldReader& reader) override;

 protected:
  /// Reads a value that the simulation divides by (time constants, speeds): zero or less is
  /// logged and the default kept, so one bad asset cannot turn a car's numbers into infinities.
  static void ReadPositive(const engine::FieldReader& reader, std::string_view key, float& out);
  static void ReadPositive(const engine::FieldReader& reader, std::string_view key, int& out);
};

}  // namespace Vehicles::Car
