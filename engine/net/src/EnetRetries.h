#pragma once
// How ENet resends our reliable messages. ENet doubles a message's resend time-out at every try
// that goes unanswered and drops the link once one message has been tried six times for 5 s. That
// suits a congested link; on a lossy one (a busy Wi-Fi losing a datagram in five each way, so a
// try and its acknowledgement both arrive only 64 % of the time) it ends a live link: every
// message, ENet's own pings included, has a 0.36^6 = 0.2 % chance, and a race sends some two
// hundred. So the link keeps ENet's pacing but never waits more than a fixed time between tries,
// and ENet gives up only after a stretch in which nothing at all was acknowledged.

#include <enet/enet.h>
#include <enet/time.h>

#include <cstdint>
#include <string>

namespace engine::net {

/// ENet's try limit for every peer: high enough that only the silence limit ends a link.
inline constexpr std::uint32_t kEnetTryLimit = 4096;

/// Sets the give-up rule on a new peer: the link ends when nothing was acknowledged for
/// `silenceMs`. Call right after connecting or accepting, before any poll.
void SetEnetGiveUp(ENetPeer& peer, std::uint32_t silenceMs);

/// Shortens every waiting resend of the host's peers to at most `maxRetryMs`; called before each
/// service of the host, so no try waits longer than that after its previous one.
void CapEnetRetries(ENetHost& host, std::uint32_t maxRetryMs);

/// For the log line of a link that ended: the round trip and the reliable messages still waiting
/// for their acknowledgement ("round trip 96 ms, 2 reliable messages unacknowledged, the oldest
/// sent 5 times").
std::string DescribeResends(const ENetPeer& peer);

}  // namespace engine::net
