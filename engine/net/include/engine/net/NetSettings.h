#pragma once
// What both ends of a link must agree on, and the reasons a link is refused or ended. The reason
// travels in ENet's disconnect data, so a refused joiner learns why at once instead of timing out.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine::net {

/// A connection as the host numbers it; the host's own local client is 0.
using ConnectionId = std::uint32_t;
inline constexpr ConnectionId kLocalConnection = 0;

enum class Channel : std::uint8_t {
  Reliable = 0,    // resent until acknowledged, in order
  Unreliable = 1,  // sequenced: late ones are dropped, never delivered backwards
};
inline constexpr std::size_t kChannelCount = 2;

enum class DisconnectReason : std::uint32_t {
  None = 0,
  ServerFull = 1,
  ProtocolMismatch = 2,
  HandshakeMismatch = 3,
  LinkLost = 4,  // our heartbeat went quiet, or ENet gave up on the link
  Shutdown = 5,  // the other side stopped on purpose
  Unreachable = 6,  // the host never answered the connection attempt
};

/// A short text for logs and messages ("server full").
std::string_view DisconnectReasonText(DisconnectReason reason);

struct NetSettings {
  /// Bumped whenever a message's encoding changes; a joiner of another version is refused.
  std::uint32_t protocolVersion = 1;
  /// The game's own number: a peer with another one belongs to another game.
  std::uint64_t handshake = 0x4B56'5844'5241'4731ull;
  std::uint16_t port = 7777;
  /// Remote joiners the host admits besides its own local client; one more gets "server full".
  std::size_t maxRemoteConnections = 1;
  /// The largest message either side accepts; the same on both, so none is lost silently.
  std::size_t maxMessageSize = 64 * 1024;
  /// Seconds between our heartbeats, and of silence after which the link counts as lost.
  double heartbeatInterval = 0.5;
  double linkTimeout = 4.0;
  /// The longest wait, in milliseconds, before an unacknowledged reliable message is sent again:
  /// ENet's own doubling would leave a message lost a few times running seconds between tries.
  std::uint32_t reliableRetryMaxMs = 400;
  /// ENet ends a link once nothing at all was acknowledged for this long, in milliseconds: above
  /// our link time-out, so our heartbeat decides when a silent link is lost, and ENet's rule only
  /// ends one whose reliable messages no longer get through while the heartbeats still do.
  std::uint32_t enetSilenceLimitMs = 8000;
};

}  // namespace engine::net
