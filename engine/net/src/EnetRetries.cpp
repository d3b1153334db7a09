#include "EnetRetries.h"

#include <algorithm>

namespace engine::net {

namespace {

// ENet's lists link their commands through the command's first member.
ENetOutgoingCommand* CommandAt(ENetListIterator it) { return reinterpret_cast<ENetOutgoingCommand*>(it); }

void CapList(ENetList& list, std::uint32_t maxRetryMs) {
  for (ENetListIterator it = enet_list_begin(&list); it != enet_list_end(&list); it = enet_list_next(it)) {
    ENetOutgoingCommand* command = CommandAt(it);
    // Only a reliable command that has gone out has a resend time-out of its own.
    if ((command->command.header.command & ENET_PROTOCOL_COMMAND_FLAG_ACKNOWLEDGE) == 0 || command->sendAttempts == 0) continue;
    if (command->roundTripTimeout > maxRetryMs) command->roundTripTimeout = maxRetryMs;
  }
}

}  // namespace

void SetEnetGiveUp(ENetPeer& peer, std::uint32_t silenceMs) {
  // ENet's try limit is a multiple of each message's first time-out, which is at least 1 ms; the
  // capped resend time-out never comes near 4096 of them.
  enet_peer_timeout(&peer, kEnetTryLimit, silenceMs, silenceMs);
}

void CapEnetRetries(ENetHost& host, std::uint32_t maxRetryMs) {
  for (ENetPeer* peer = host.peers; peer < host.peers + host.peerCount; ++peer) {
    if (peer->state == ENET_PEER_STATE_DISCONNECTED || peer->state == ENET_PEER_STATE_ZOMBIE) continue;
    CapList(peer->sentReliableCommands, maxRetryMs);
    CapList(peer->outgoingCommands, maxRetryMs);
    if (enet_list_empty(&peer->sentReliableCommands)) continue;
    // ENet looks for due resends only from the time the oldest one in flight falls due.
    const ENetOutgoingCommand* oldest = CommandAt(enet_list_begin(&peer->sentReliableCommands));
    const enet_uint32 due = oldest->sentTime + oldest->roundTripTimeout;
    if (ENET_TIME_LESS(due, peer->nextTimeout)) peer->nextTimeout = due;
  }
}

std::string DescribeResends(const ENetPeer& peer) {
  std::string text = "round trip " + std::to_string(peer.roundTripTime) + " ms";
  auto& sent = const_cast<ENetList&>(peer.sentReliableCommands);
  const std::size_t waiting = enet_list_size(&sent);
  if (waiting == 0) return text + ", no reliable message unacknowledged";
  unsigned tries = 0;
  for (ENetListIterator it = enet_list_begin(&sent); it != enet_list_end(&sent); it = enet_list_next(it))
    tries = std::max<unsigned>(tries, CommandAt(it)->sendAttempts);
  return text + ", " + std::to_string(waiting) + " reliable message" + (waiting == 1 ? "" : "s") +
         " unacknowledged, sent up to " + std::to_string(tries) + " times";
}

}  // namespace engine::net
