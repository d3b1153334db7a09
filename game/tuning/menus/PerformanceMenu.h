#pragma once
// The performance tab of the tuning scene: one button per performance part (engine, transmission,
// turbo, nitro, tyres) with a level bar, selling the next level of a part through a confirmation
// dialog. A purchase takes the money at once and fits the level on the car; levels go up one at a
// time. The tab's panel keeps room beside the buttons for the dyno chart.

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "tuning/TuningManager.h"

namespace engine {
class RectTransform;
class Sprite;
}  // namespace engine
namespace GameUI {
class PopupMenu;
}

namespace UI::Menus {

class PerformanceMenu : public engine::Component {
 public:
  static constexpr int kParts = 5;

  /// The car's tuning manager; set by the tuning scene before the tab is activated.
  engine::Ref<TuningManager> tuningManager;
  /// Each with the children "Level Bar/Background" and "Level Bar/Fill" (and optionally a text
  /// "Level Text" that names the fitted level).
  engine::Ref<engine::RectTransform> motorButton, transmissionButton, turboButton, nitroButton, tiresButton;
  std::shared_ptr<engine::Sprite> motorIcon, transmissionIcon, turboIcon, nitroIcon, tireIcon;
  std::shared_ptr<engine::Sprite> moneyIcon;
  engine::Ref<GameUI::PopupMenu> popupMenu;
  /// Width of one level in a level bar, canvas units.
  float barWidth = 10.0f;

  // Run-time state.
  std::vector<TuningManager::PerformancePartInfo> performanceParts;
  int selectedPart = 0;
  std::array<engine::Ref<engine::RectTransform>, kParts> buttons;

  /// Offers the next level of part `p` (TuningManager::PerformancePart order); a fully upgraded
  /// part, or one the car does not list, ignores the press.
  void SelectPart(int p);
  /// The confirmation's answer: buys the offered level when accepted and affordable, else opens
  /// the no-money message.
  void PopupMenuResultHandler(bool accepted);
  /// The no-money message's answer; nothing to do.
  void PopupMenuMsgResultHandler(bool accepted);
  /// Sizes every button's bars from the fitted levels.
  void UpdateLevelBars();
  /// The price of the next level of part `p`: prices[selected].
  int NextPrice(int p) const;

  void Deserialize(const engine::FieldReader& reader) override;
  void Awake() override;
  /// Reads the performance parts from the tuning manager (after the stored levels are applied).
  void Start() override;

 private:
  void UpdateLevelBar(engine::RectTransform& button, const TuningManager::PerformancePartInfo& part);
  std::shared_ptr<engine::Sprite> IconOf(int p) const;
  bool Known(int p) const { return p >= 0 && p < static_cast<int>(performanceParts.size()); }
};

}  // namespace UI::Menus
