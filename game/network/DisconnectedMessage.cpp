/*
 * Picks the disconnected screen's text from the two static values NetworkController leaves behind,
 * which outlive the controller itself.
 */
#include "network/DisconnectedMessage.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "settings/Language.h"

namespace Game::Network {

std::string_view DisconnectedMessage::Key(NetworkController::BetOutcome outcome, engine::net::DisconnectReason refusal) {
  using engine::net::DisconnectReason;
  // A refusal outranks the bet: a full host gives its own text even when the outcome is NoBet.
  // Reasons other than the three tested here fall through to the bet outcome.
  if (refusal == DisconnectReason::ServerFull) return "connection_refused_full";
  if (refusal == DisconnectReason::ProtocolMismatch || refusal == DisconnectReason::HandshakeMismatch)
    return "connection_refused_version";
  switch (outcome) {
    case NetworkController::BetOutcome::Refunded: return "connection_lost_description";
    case NetworkController::BetOutcome::Charged: return "connection_lost_bet_charged";
    case NetworkController::BetOutcome::NoBet: break;
  }
  return "connection_lost_no_bet";
}

void DisconnectedMessage::Start() {
  auto* text = gameObject().GetComponent<engine::Text>();
  if (!text) {
    engine::Log::Info("The disconnected message has no text widget.");
    return;
  }
  // Start runs after the screen's translator, so this text replaces the authored one.
  const std::string_view key = Key(NetworkController::lastBetOutcome, NetworkController::lastRefusal);
  // A key without a translation is shown as it stands, so the authored text is replaced in either
  // case.
  text->SetText(GameSettings::Language::GetString(key).value_or(std::string(key)));
}

}  // namespace Game::Network
