#pragma once
// The frame rate in the bottom-left corner, drawn in the immediate-mode pass.

#include "engine/ui/GUIBehaviour.h"

namespace scenes::demo {

class FpsLabel : public engine::GUIBehaviour {
 public:
  void OnGUI() override;

 private:
  float m_deltaTime = 1.0f / 60.0f;
};

}  // namespace scenes::demo
