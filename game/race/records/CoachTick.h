#pragma once
// The shift coach's mark on the rev dial: a tick at the best up-shift rpm of the gear the player's
// car is in, turned like the dial's needle. It sits on an object of its own under the dial, with
// the visible mark as a child, hidden in neutral and in the top gear.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class CarController;
namespace Vehicles::Car {
class CarBehavior;
}

namespace Records {

class ShiftCoach;

class CoachTick : public engine::Component {
 public:
  /// The controls whose rev dial the tick sits on: their needle's geometry places it.
  engine::Ref<CarController> controller;
  /// The visible mark, shown only when there is a shift to coach.
  engine::Ref<engine::GameObject> mark;

  /// The rpm the tick shows now; 0 while hidden.
  float shownRpm() const { return m_shownRpm; }

  void Update() override;
  void Deserialize(const engine::FieldReader& reader) override;

 private:
  const Vehicles::Car::CarBehavior* m_car = nullptr;
  std::shared_ptr<ShiftCoach> m_coach;
  float m_shownRpm = 0.0f;
};

}  // namespace Records
