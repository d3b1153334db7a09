#pragma once
// The framing of discovery datagrams. A request is exactly kRequestSize bytes: a magic number, the
// game's 64-bit handshake number, zero padding. A response is a different magic, the handshake,
// then the game's response body, and never more than kRequestSize bytes, so answering a forged
// request can never send out more than came in.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace engine::net {

inline constexpr std::size_t kDiscoveryRequestSize = 128;
inline constexpr std::size_t kDiscoveryHeaderSize = 12;
inline constexpr std::size_t kDiscoveryMaxBody = kDiscoveryRequestSize - kDiscoveryHeaderSize;
inline constexpr std::uint32_t kDiscoveryRequestMagic = 0x51445244u;   // "DRDQ" on the wire
inline constexpr std::uint32_t kDiscoveryResponseMagic = 0x52445244u;  // "DRDR" on the wire

std::vector<std::uint8_t> EncodeDiscoveryRequest(std::uint64_t handshake);
/// True only for a datagram of exactly the request's size, magic, handshake and padding.
bool IsDiscoveryRequest(std::span<const std::uint8_t> datagram, std::uint64_t handshake);
/// The response datagram, or none when the body would make it larger than a request.
std::optional<std::vector<std::uint8_t>> EncodeDiscoveryResponse(std::uint64_t handshake,
                                                                 std::span<const std::uint8_t> body);
/// The body of a response datagram with the right magic and handshake, or none.
std::optional<std::span<const std::uint8_t>> DiscoveryResponseBody(std::span<const std::uint8_t> datagram,
                                                                   std::uint64_t handshake);

}  // namespace engine::net
