#pragma once
// What a host tells a phone that looks for it: its discovery's server id, its broadcast data text
// (the game's version) and the address its transport accepts connections under. The request has
// no body of its own.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Result.h"
#include "engine/net/Endpoint.h"
#include "engine/net/NetReader.h"
#include "engine/net/NetWriter.h"

namespace Game::Network {

struct CustomDiscoveryResponse {
  std::int64_t serverId = 0;
  std::string data;
  std::string uri;
  /// Not sent: the receiver may fill it with the sender's endpoint.
  std::optional<engine::net::Endpoint> EndPoint = std::nullopt;

  /// The body in order: server id as a var-int, then the data and the address as strings.
  void Write(engine::net::NetWriter& out) const;
  /// The body, or why the bytes are not one (cut short, too long, bytes left over).
  static engine::Result<CustomDiscoveryResponse> Read(engine::net::NetReader& in);
};

}  // namespace Game::Network
