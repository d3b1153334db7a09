#pragma once
// The lobby's cancel button: leaves the networked game for the main menu.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
}

namespace Game::Network {

class NetworkCancel : public engine::Component {
 public:
  /// Calls CancelMultiplayer when clicked; the button on this object when not set.
  engine::Ref<engine::Button> button;

  /// Ends the networked game and goes back to the main menu.
  void CancelMultiplayer();

  void Deserialize(const engine::FieldReader& reader) override;
  void Start() override;
};

}  // namespace Game::Network
