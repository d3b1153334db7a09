/*
 * Carries a host's answer as three fields in a fixed order, which Write and Read must keep in
 * step.
 */
#include "network/CustomDiscoveryResponse.h"

#include "engine/net/DiscoveryDatagram.h"

namespace Game::Network {

void CustomDiscoveryResponse::Write(engine::net::NetWriter& out) const {
  out.WriteVarInt(serverId);
  out.WriteString(data);
  out.WriteString(uri);
}

engine::Result<CustomDiscoveryResponse> CustomDiscoveryResponse::Read(engine::net::NetReader& in) {
  CustomDiscoveryResponse response;
  response.serverId = in.ReadVarInt();
  // Nothing longer fits in a discovery datagram anyway.
  response.data = in.ReadString(engine::net::kDiscoveryMaxBody);
  response.uri = in.ReadString(engine::net::kDiscoveryMaxBody);
  // One check after all three reads covers a failure in any of them. It comes before AtEnd so that
  // a short body is reported as cut short.
  if (!in.ok()) return engine::Result<CustomDiscoveryResponse>::Fail("discovery response cut short");
  if (!in.AtEnd()) return engine::Result<CustomDiscoveryResponse>::Fail("bytes left after the discovery response");
  return engine::Result<CustomDiscoveryResponse>::Ok(std::move(response));
}

}  // namespace Game::Network
