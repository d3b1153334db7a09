#pragma once
// The demo's ring: the HUD's ring graphic, turning its fill by itself when `animationSpeed` is set.

#include "ui/UICircleProgress.h"

namespace scenes::demo {

class RingProgress : public GameUI::UICircleProgress {
 public:
  RingProgress();

  /// Turns per second of the fill animation; 0 holds `progress`.
  float animationSpeed = 0.0f;

  /// The ring's fields, and "animationSpeed".
  void Deserialize(const engine::FieldReader& reader) override;

 protected:
  void Update() override;
};

}  // namespace scenes::demo
