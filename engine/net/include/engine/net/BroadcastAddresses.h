#pragma once
// Where a discovery request goes: the directed broadcast address of every IPv4 interface that is
// up and has one (10.77.0.255 on 10.77.0.1/24). Never the limited 255.255.255.255, which needs a
// default route and would leave a test's own network.

#include <cstdint>
#include <vector>

namespace engine::net {

/// The interfaces' directed broadcast addresses, each once, in host byte order.
std::vector<std::uint32_t> InterfaceBroadcastAddresses();

}  // namespace engine::net
