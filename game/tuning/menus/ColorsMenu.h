#pragma once
// The colours tab of the tuning scene: one button per colour slot that has a panel to colour right
// now, the colour picker for the pressed slot sending every colour to the car at once, and the
// car's lights on while the headlight colour is edited. The strip is rebuilt each time the tab
// opens, as part swaps and paint change which slots have panels.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "common/VehicleTags.h"
#include "tuning/TuningManager.h"
#include "tuning/menus/TagIcon.h"

namespace engine {
class ObjectTemplate;
class RectTransform;
class Sprite;
}  // namespace engine
namespace GameUI {
class SelectionBackground;
}

namespace UI::Menus {

class ColorSelection;

class ColorsMenu : public engine::Component {
 public:
  using Icon = TagIcon;

  /// The car; set by the tuning scene.
  engine::Ref<engine::GameObject> vehicle;
  /// One slot button: a button with a child "Image" that has an image.
  std::shared_ptr<engine::ObjectTemplate> buttonTemplate;
  engine::Ref<engine::RectTransform> colorsContentView;
  /// Optional sub-panels and their switch buttons (buttons on the same objects), the colours one
  /// shown each time the tab opens.
  engine::Ref<engine::RectTransform> colorsPainel, paintPainel;
  engine::Ref<engine::RectTransform> colorsButton, paintButton;
  engine::Ref<ColorSelection> colorSelection;
  engine::Ref<GameUI::SelectionBackground> selectionBackground;
  std::vector<Icon> icons;
  /// Gap between buttons and before the first, canvas units.
  float buttonsSpace = 10.0f;

  // Run-time state.
  engine::Ref<TuningManager> tuningManager;
  std::vector<engine::Ref<engine::RectTransform>> buttonsInstances;
  /// The active slots shown, in button order (owned by the tuning manager).
  std::vector<TuningManager::VehicleColor*> colorsList;
  int selectedColor = 0;
  /// -1 takes the first button's own width.
  float buttonsWidth = -1.0f;
  /// This menu switched the car's lights on.
  bool lightsEnabled = false;

  /// Opens the picker on slot `index` of colorsList; the lights slot also switches the lights on.
  void EnableColorChooser(int index);
  /// The picker's reports: the colour goes to every panel of the edited slot.
  void ColorChanged(const engine::Color& color);
  /// The picker closed: lights this menu switched on go off.
  void OnColorsMenuClosed();
  /// Shows the named sub-panel, hides the other and moves the highlight to its switch button.
  void EnablePaintPanel();
  void EnableColorsPanel();
  /// Destroys the buttons and builds them again from the car's active slots.
  void BuildButtons();

  void Deserialize(const engine::FieldReader& reader) override;
  void Awake() override;
  /// Finds the tuning manager (throws when the car has none) and builds the strip.
  void Start() override;
  void OnEnable() override;

 private:
  void ShowPanel(bool colours);
};

}  // namespace UI::Menus
