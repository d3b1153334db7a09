#pragma once
// A picture of one car as the player has it: the car's template with its stored visual tuning
// (parts, colours, painted panels), drawn offscreen into a texture, so a menu shows the car in
// its own paint instead of the shop picture.

#include <memory>

#include "settings/MainSettings.h"
#include "settings/MainSettingsCar.h"
#include "ui/menus/CarFigures.h"

namespace engine {
class Sprite;
}

namespace UI::Menus {

class CarPortrait {
 public:
  /// The picture (null when none could be drawn) and the figures of one car.
  struct Result {
    std::shared_ptr<engine::Sprite> picture;
    CarFigures figures;
  };

  /// A `width` x `height` pixel picture of `car` in its stored tuning and performance levels (its
  /// template's own when it has none), framed with a small margin on a transparent background,
  /// and its figures. A car whose template cannot be loaded, or that draws nothing, gets its shop
  /// picture (defaultImage) instead, logged. Places a copy of the car far from the scene for the
  /// drawing; the copy is gone at the end of the frame.
  static Result Render(GameSettings::MainSettings::Car& car, int width, int height);
};

}  // namespace UI::Menus
