#pragma once
// A component with an immediate-mode drawing phase: OnGUI() runs once per frame after the canvases
// are drawn, while enabled and active (see GUI). A subclass that overrides OnEnable or OnDisable
// calls this class's too: they sign the component up with the UI system.

#include "engine/core/Component.h"

namespace engine {

class GUIBehaviour : public Component {
 public:
  virtual void OnGUI() = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
