/*
 * Gives each disconnect reason a short phrase for the log. The switch has no default, so a number
 * cast to the enum that matches no case ends at "unknown reason".
 */
#include "engine/net/NetSettings.h"

namespace engine::net {

std::string_view DisconnectReasonText(DisconnectReason reason) {
  switch (reason) {
    case DisconnectReason::None: return "disconnected";
    case DisconnectReason::ServerFull: return "server full";
    case DisconnectReason::ProtocolMismatch: return "protocol version mismatch";
    case DisconnectReason::HandshakeMismatch: return "handshake mismatch";
    case DisconnectReason::LinkLost: return "connection lost";
    case DisconnectReason::Shutdown: return "the other side left";
    case DisconnectReason::Unreachable: return "host unreachable";
  }
  return "unknown reason";
}

}  // namespace engine::net
