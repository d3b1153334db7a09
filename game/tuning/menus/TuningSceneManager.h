#pragma once
// Sets up the tuning scene: makes the player's selected car on its stand, holds it there with the
// brake, frames it with the camera, hands it to the four tuning menus and applies its stored
// tuning; writes the car's two record files back when the player leaves or the game quits.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Cameras {
class TargetFocus;
}

namespace UI::Menus {
class ColorsMenu;
class PaintMenu;
class PerformanceMenu;
class TuningMenu;
}  // namespace UI::Menus

class TuningSceneManager : public engine::Component {
 public:
  /// Where the car is placed.
  engine::Ref<engine::GameObject> carPosition;
  engine::Ref<Cameras::TargetFocus> cameraTargetFocus;
  engine::Ref<UI::Menus::PaintMenu> paintMenu;
  engine::Ref<UI::Menus::TuningMenu> tuningMenu;
  engine::Ref<UI::Menus::ColorsMenu> colorsMenu;
  engine::Ref<UI::Menus::PerformanceMenu> performanceMenu;
  /// The car made for the scene; none when the selected car's template cannot be loaded.
  engine::Ref<engine::GameObject> car;

  /// Refreshes the selected car entry's two records from the car (making them when the entry has
  /// none) and writes both files. Returns the visual record's failure message, empty on success.
  std::string SaveCar();

  void Deserialize(const engine::FieldReader& reader) override;
  /// Makes the car and hands it out before any menu's first frame.
  void Awake() override;
  void OnApplicationQuit() override;
};
