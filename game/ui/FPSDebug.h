#pragma once
// A frame-rate label at the bottom-left corner, smoothed over frames.

#include "engine/ui/GUIBehaviour.h"

namespace GameUI {

class FPSDebug : public engine::GUIBehaviour {
 public:
  /// The smoothed frame time, seconds.
  float deltaTime = 0.0f;

  void OnGUI() override;
};

}  // namespace GameUI
