#pragma once
// Connects the colour picker's controls to it: a press on the wheel starts dragging the indicator
// and the release ends it, the close button and a tap on the screen locker close the picker, and
// the pick button switches to picking a colour from the screen (a release there ends the pick).

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

namespace UI::Menus {

class ColorSelection;

class ColorSelectionControls : public engine::Component {
 public:
  engine::Ref<ColorSelection> colorSelection;
  /// Optional controls.
  engine::Ref<engine::Button> closeButton, colorPickButton;
  /// The picker's screen locker; a tap on it closes the picker (optional).
  engine::Ref<engine::RectTransform> screenLocker;

  void Deserialize(const engine::FieldReader& reader) override;
  void Awake() override;
};

}  // namespace UI::Menus
