#pragma once
// The disconnected screen's description: tells why the host turned this phone away (full, another
// version), or else whether the bet came back, was charged or had not been placed yet, from what
// the session controller recorded when the game broke off.

#include <string_view>

#include "engine/core/Component.h"
#include "network/NetworkController.h"

namespace Game::Network {

class DisconnectedMessage : public engine::Component {
 public:
  /// The language key of the text for an outcome; a refusal's reason goes before it.
  static std::string_view Key(NetworkController::BetOutcome outcome,
                              engine::net::DisconnectReason refusal = engine::net::DisconnectReason::None);

  /// Shows the last refusal's or outcome's text on this object's text widget (logged when there is none).
  void Start() override;
};

}  // namespace Game::Network
