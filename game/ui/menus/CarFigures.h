#pragma once
// The key figures a car menu shows of one car: its engine's peak power and its weight.

namespace engine {
class GameObject;
}

namespace UI::Menus {

struct CarFigures {
  /// Peak of torque times engine speed over the rev range, in horsepower; 0 without an engine.
  float powerHp = 0.0f;
  /// The masses of the car's bodies (the shell and the wheels), in kilograms.
  float massKg = 0.0f;

  /// Measures a car object (a copy of its template, with its tuning applied).
  static CarFigures Of(engine::GameObject& car);
};

}  // namespace UI::Menus
