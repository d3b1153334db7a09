#pragma once
// The dyno on the tuning screen: a small widget that draws the torque and power of the car being
// tuned, with the curves of `part` one level up beside them, so the player sees what a purchase
// adds before buying. It watches the car's fitted levels (and the part a performance menu
// offers) and redraws when they change, so the screen that holds it need not call it. Placed in
// data: an Image for the chart, optionally a Text for the peak figures.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Object.h"
#include "tuning/TuningManager.h"

namespace engine {
class Image;
class Text;
class Texture2D;
}  // namespace engine

namespace UI::Menus {
class PerformanceMenu;
}

namespace Records {

class DynoPanel : public engine::Component {
 public:
  static constexpr engine::EnumName<TuningManager::PerformancePart> kPartNames[] = {
      {"Motor", TuningManager::PerformancePart::Motor},   {"Transmission", TuningManager::PerformancePart::Transmission},
      {"Turbo", TuningManager::PerformancePart::Turbo},   {"Nitro", TuningManager::PerformancePart::Nitro},
      {"Tires", TuningManager::PerformancePart::Tires}};
  static constexpr int kChartWidth = 480;
  static constexpr int kChartHeight = 270;

  engine::Ref<engine::Image> chartImage;
  engine::Ref<engine::Text> figuresText;
  /// The car's tuning; the scene's first TuningManager when not set.
  engine::Ref<TuningManager> tuning;
  /// Whose next level is shown beside the fitted curves.
  TuningManager::PerformancePart part = TuningManager::PerformancePart::Motor;
  /// When set, `part` follows the part this performance menu offers.
  engine::Ref<UI::Menus::PerformanceMenu> performanceMenu;

  /// The peak figures line, e.g. "312 Nm | 180 kW  ->  340 Nm | 196 kW" (fitted, then the next
  /// level); empty without a car.
  const std::string& figures() const { return m_figures; }

  void Update() override;
  void Deserialize(const engine::FieldReader& reader) override;

 private:
  void Redraw(TuningManager& t);

  std::shared_ptr<engine::Texture2D> m_chart;
  std::string m_shownKey;
  std::string m_figures;
};

}  // namespace Records
