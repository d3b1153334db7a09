/*
 * Walks the system's interface list once and works out each usable interface's broadcast address;
 * if the list can't be had, the result is empty.
 */
#include "engine/net/BroadcastAddresses.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <algorithm>

namespace engine::net {

std::vector<std::uint32_t> InterfaceBroadcastAddresses() {
  std::vector<std::uint32_t> out;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return out;
  for (ifaddrs* i = list; i; i = i->ifa_next) {
    if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET || !i->ifa_netmask) continue;
    if (!(i->ifa_flags & IFF_UP) || !(i->ifa_flags & IFF_BROADCAST) || (i->ifa_flags & IFF_LOOPBACK)) continue;
    // Computed from address and mask, not read from the interface, which may leave it unset.
    std::uint32_t address = ntohl(reinterpret_cast<sockaddr_in*>(i->ifa_addr)->sin_addr.s_addr);
    std::uint32_t mask = ntohl(reinterpret_cast<sockaddr_in*>(i->ifa_netmask)->sin_addr.s_addr);
    // An all-ones mask would give back the interface's own address, and a zero mask
    // 255.255.255.255.
    if (mask == 0xFFFFFFFFu || mask == 0) continue;
    std::uint32_t broadcast = address | ~mask;
    if (std::find(out.begin(), out.end(), broadcast) == out.end()) out.push_back(broadcast);
  }
  freeifaddrs(list);
  return out;
}

}  // namespace engine::net
