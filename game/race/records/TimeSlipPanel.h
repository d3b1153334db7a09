#pragma once
// The time slip on the result screen: a column of the marks, the player's and the opponent's
// times and trap speeds beside it, the player's chart, the personal-best line ("new best" when the
// run beat it) and a button that saves the chart as a PNG in the data folder's "slips" folder. The
// opponent's column fills in when the opponent finishes after the player.

#include <filesystem>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Image;
class Text;
class Texture2D;
}  // namespace engine

namespace Records {

class TimeSlipPanel : public engine::Component {
 public:
  static constexpr int kChartWidth = 640;
  static constexpr int kChartHeight = 400;

  engine::Ref<engine::Text> labelsText;
  engine::Ref<engine::Text> playerText;
  engine::Ref<engine::Text> opponentText;
  engine::Ref<engine::Text> bestText;
  engine::Ref<engine::Text> savedText;
  engine::Ref<engine::Image> chartImage;
  engine::Ref<engine::Button> saveButton;

  /// Writes the player's chart to `file`; false, logged, when it cannot.
  bool SaveChart(const std::filesystem::path& file) const;
  /// The save button: the chart into "slips" in the data folder, named by the race's time.
  void SaveChartToDataFolder();

  void Start() override;
  void Update() override;
  void Deserialize(const engine::FieldReader& reader) override;

 private:
  void Refresh();

  std::shared_ptr<engine::Texture2D> m_chart;
  bool m_opponentShown = false;
  bool m_shown = false;
};

}  // namespace Records
