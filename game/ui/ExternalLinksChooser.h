#pragma once
// Shows one of several link banners in turn: each owns an `interval`-long slot of the game clock
// and is on screen for the last 90 % of it; the others are hidden.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace GameUI {

class ExternalLinksChooser : public engine::Component {
 public:
  /// Seconds per banner.
  float interval = 30.0f;
  std::vector<engine::Ref<engine::RectTransform>> links;

  /// Shows and hides the banners for the game clock `now`.
  void ShowAt(double now);

  void Deserialize(const engine::FieldReader& reader) override;

 protected:
  void Update() override;
};

}  // namespace GameUI
