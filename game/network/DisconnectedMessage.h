#pragma once
// The disconnected screen's description: tells whether the bet came back, was charged or had not
// been placed yet, from what the session controller recorded when the game broke off.

#include <string_view>

#include "engine/core/Component.h"
#include "network/NetworkController.h"

namespace Game::Network {

class DisconnectedMessage : public engine::Component {
 public:
  /// The language key of the text for an outcome.
  static std::string_view Key(NetworkController::BetOutcome outcome);

  /// Shows the last outcome's text on this object's text widget (logged when there is none).
  void Start() override;
};

}  // namespace Game::Network
