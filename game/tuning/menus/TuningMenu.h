#pragma once
// The parts tab of the tuning scene: a strip with one button per part slot of the car (in the
// tuning manager's order: suspension, wheel set, rim size, then the visual parts) and a chooser
// whose previous and next controls cycle the chosen slot and fit each value on the car at once.
// Fitting costs nothing here. The strip is built the first time the tab opens.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "common/VehicleTags.h"
#include "tuning/TuningManager.h"
#include "tuning/menus/TagIcon.h"

namespace engine {
class Button;
class ObjectTemplate;
class RectTransform;
class Sprite;
class Text;
}  // namespace engine
namespace GameUI {
class SelectionBackground;
}

namespace UI::Menus {

class TuningMenu : public engine::Component {
 public:
  /// The chooser: its panel, shown while the tab is open, and the chosen slot's title.
  struct SelectionMenu {
    engine::Ref<engine::GameObject> root;
    engine::Ref<engine::Text> partTitle;
  };
  using PartsIcons = TagIcon;

  /// The car being tuned; set by the tuning scene before the tab first opens.
  engine::Ref<engine::GameObject> vehicle;
  /// One part button: a button with a child "Image" that has an image.
  std::shared_ptr<engine::ObjectTemplate> buttonTemplate;
  engine::Ref<engine::RectTransform> scrollViewContent;
  SelectionMenu selectionMenu;
  engine::Ref<engine::Button> previousButton;
  engine::Ref<engine::Button> nextButton;
  engine::Ref<GameUI::SelectionBackground> selectionBackground;
  /// Gap between buttons and before the first, canvas units.
  float buttonsSpace = 10.0f;
  std::vector<PartsIcons> partsIcons;

  // Run-time state.
  engine::Ref<TuningManager> tuningManager;
  std::vector<TuningManager::CustomPartInfo> partsInfo;
  /// -1 takes the first button's own width.
  float buttonsWidth = -1.0f;
  std::vector<engine::Ref<engine::RectTransform>> buttonsInstances;
  int selectedPart = 0;

  /// Chooses slot `part` (an index into partsInfo) and moves the highlight to its button.
  void EnableChooser(int part);
  /// Cycles the chosen slot forwards / backwards, wrapping, and fits the value at once.
  void SelectionNext();
  void SelectionPrevious();

  void Deserialize(const engine::FieldReader& reader) override;
  void Awake() override;
  /// Reads the parts list and builds the strip; throws when the car has no tuning manager or the
  /// button template is faulty.
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Fit();
  void UpdateTitle();
  void ShowChooser(bool shown);
};

}  // namespace UI::Menus
