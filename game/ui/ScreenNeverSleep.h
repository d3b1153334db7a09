#pragma once
// Keeps the phone's screen on while the game runs (races are watched, not touched, for seconds).

#include "engine/core/Component.h"

namespace GameUI {

class ScreenNeverSleep : public engine::Component {
 protected:
  /// Sets the engine's screen sleep service to never; without the service, logs and does nothing.
  void Start() override;
};

}  // namespace GameUI
