#pragma once
// The messages the network manager's peers exchange, and their one encoding: a kind byte, then
// the kind's fields. Decoding trusts nothing: a message of an unknown kind, cut short, or with
// bytes left over is refused with the reason, so a broken peer changes nothing.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Result.h"

namespace engine::net {

enum class MessageKind : std::uint8_t {
  Hello = 1,      // joiner to host, first thing after the link opens: handshake, protocol version
  Welcome = 2,    // host to joiner: the joiner's connection id; the joiner is connected from now on
  Ready = 3,      // joiner to host: it has loaded and may be sent game traffic
  Heartbeat = 4,  // both ways, unreliable: the link is alive
  Spawn = 5,      // host to joiners: a networked object and its owner
  Despawn = 6,    // host to joiners: the object is gone
  Command = 7,    // joiner to host: a server command on an object the sender owns
  Rpc = 8,        // host to joiners: a client call on an object
  TargetRpc = 9,  // host to one joiner: a call meant for that connection only
};

struct NetMessage {
  MessageKind kind = MessageKind::Heartbeat;
  std::uint64_t handshake = 0;        // Hello
  std::uint32_t protocolVersion = 0;  // Hello
  std::uint32_t connectionId = 0;     // Welcome; Spawn (the owner)
  std::uint32_t objectId = 0;         // Spawn, Despawn, Command, Rpc, TargetRpc
  std::uint32_t callId = 0;           // Command, Rpc, TargetRpc
  std::vector<std::uint8_t> payload = {};  // Command, Rpc, TargetRpc: the call's parameters
};

/// The message's bytes as they go on the wire.
std::vector<std::uint8_t> EncodeMessage(const NetMessage& message);
/// The message in `bytes`, or why they are not one.
Result<NetMessage> DecodeMessage(std::span<const std::uint8_t> bytes);

}  // namespace engine::net
