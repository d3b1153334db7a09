#pragma once
// The window's rule for every scene: Escape (the phone's back button arrives as Escape) leaves
// it, whatever the scene's own components do with the key; only a race keeps the key for its
// pause screen.

#include "engine/core/Engine.h"

namespace app {

class LeaveOnEscape : public engine::ISystem {
 public:
  /// Kept by `engine` as a service; runs in the frame update, after the input system read the keys.
  static LeaveOnEscape& Install(engine::Engine& engine);

  void OnUpdate() override;

 private:
  explicit LeaveOnEscape(engine::Engine& engine) : m_engine(engine) {}

  engine::Engine& m_engine;
};

}  // namespace app
