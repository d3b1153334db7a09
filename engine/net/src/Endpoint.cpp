/*
 * Converts IPv4 addresses between dotted text and a number in host byte order, swapping to network
 * order only around the system's own conversion calls.
 */
#include "engine/net/Endpoint.h"

#include <arpa/inet.h>

namespace engine::net {

std::string Endpoint::AddressText() const {
  in_addr raw{htonl(address)};
  char text[INET_ADDRSTRLEN] = {};
  inet_ntop(AF_INET, &raw, text, sizeof text);
  return text;
}

std::optional<std::uint32_t> Endpoint::ParseAddress(std::string_view text) {
  std::string copy(text);
  in_addr raw{};
  if (inet_pton(AF_INET, copy.c_str(), &raw) != 1) return std::nullopt;
  return ntohl(raw.s_addr);
}

}  // namespace engine::net
