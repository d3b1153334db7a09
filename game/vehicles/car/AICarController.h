#pragma once
// The computer opponent's pilot in a race against the computer. It presses the throttle once the
// bet is placed, closes the clutch when the race starts, and shifts up when the engine reaches a
// target speed drawn anew for every shift. The richer the player, the closer the draw lies to the
// middle of the nice shift window, so the opponent sharpens as the player earns.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Vehicles::Car {

class CarBehavior;
class CarDriverBehavior;
class HeldInput;

class AICarController : public engine::Component {
 public:
  engine::Ref<CarBehavior> carBehavior;
  engine::Ref<CarDriverBehavior> carDriverBehavior;
  /// The car's input this pilot writes; the race manager hands over the one it rolled the car
  /// in with. When none is given on activation, one is made and made the driver's source.
  std::shared_ptr<HeldInput> input;
  /// Least time between two shifts, seconds.
  float gearShiftDelay = 2.0f;
  /// Engine speed to shift at, as a fraction of maxRpm.
  float currentTargetPoint = 0.0f;
  /// Seconds since the last shift (or since activation).
  float currentDelay = 0.0f;

  /// The race's flags this pilot follows; the race manager points them at its class-wide state.
  /// Both read false until set. Not owned; must outlive this component.
  const bool* betDone = nullptr;
  const bool* raceStarted = nullptr;

  /// The player's money from which the target lies 90 % of the way to the nice window's middle.
  static constexpr float kMoneyForFullSkill = 15000.0f;
  static constexpr float kMaxSkill = 0.9f;
  static constexpr float kHighestTarget = 0.99f;
  /// Share of the top-gear speed the car must reach before it shifts.
  static constexpr float kShiftSpeedShare = 0.8f;

  /// The shift target for a uniform draw `r` in [good start, 0.99], `money` and the driver's
  /// current window; pure, for the draw and its tests.
  static float TargetPoint(float r, int money, float niceStart, float niceEnd);

  /// Draws a new `currentTargetPoint` from the driver's current window and the player's money.
  void NewTargetPoint();

  void Start() override;
  void Update() override;
  /// Reads "gearShiftDelay".
  void Deserialize(const engine::FieldReader& reader) override;

 private:
  static bool Set(const bool* flag) { return flag && *flag; }
};

}  // namespace Vehicles::Car
