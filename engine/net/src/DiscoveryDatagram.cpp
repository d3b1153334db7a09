/*
 * Builds and checks both kinds of discovery datagram around one shared 12-byte header, so requests
 * and responses differ only in their magic and in what follows it. Each check tests the size
 * first, then the header.
 */
#include "engine/net/DiscoveryDatagram.h"

#include <algorithm>

#include "engine/net/NetReader.h"
#include "engine/net/NetWriter.h"

namespace engine::net {

namespace {

std::vector<std::uint8_t> Header(std::uint32_t magic, std::uint64_t handshake) {
  NetWriter out;
  out.WriteU32(magic);
  out.WriteU64(handshake);
  return out.Take();
}

bool HeaderMatches(std::span<const std::uint8_t> datagram, std::uint32_t magic, std::uint64_t handshake) {
  NetReader in(datagram);
  bool magicOk = in.ReadU32() == magic;
  bool handshakeOk = in.ReadU64() == handshake;
  // A failed read gives zero, which could equal an expected number, so ok() must hold as well.
  return in.ok() && magicOk && handshakeOk;
}

}  // namespace

std::vector<std::uint8_t> EncodeDiscoveryRequest(std::uint64_t handshake) {
  auto bytes = Header(kDiscoveryRequestMagic, handshake);
  bytes.resize(kDiscoveryRequestSize, 0);
  return bytes;
}

bool IsDiscoveryRequest(std::span<const std::uint8_t> datagram, std::uint64_t handshake) {
  if (datagram.size() != kDiscoveryRequestSize) return false;
  if (!HeaderMatches(datagram, kDiscoveryRequestMagic, handshake)) return false;
  auto padding = datagram.subspan(kDiscoveryHeaderSize);
  return std::all_of(padding.begin(), padding.end(), [](std::uint8_t b) { return b == 0; });
}

std::optional<std::vector<std::uint8_t>> EncodeDiscoveryResponse(std::uint64_t handshake,
                                                                 std::span<const std::uint8_t> body) {
  // The limit is 128 - 12 = 116 bytes: a body of 116 just fits, one of 117 gives none.
  if (body.size() > kDiscoveryMaxBody) return std::nullopt;
  auto bytes = Header(kDiscoveryResponseMagic, handshake);
  bytes.insert(bytes.end(), body.begin(), body.end());
  return bytes;
}

std::optional<std::span<const std::uint8_t>> DiscoveryResponseBody(std::span<const std::uint8_t> datagram,
                                                                   std::uint64_t handshake) {
  if (datagram.size() < kDiscoveryHeaderSize || datagram.size() > kDiscoveryRequestSize) return std::nullopt;
  if (!HeaderMatches(datagram, kDiscoveryResponseMagic, handshake)) return std::nullopt;
  // A view into the caller's bytes, valid only while they live; a datagram of just the header
  // gives an empty body, not none.
  return datagram.subspan(kDiscoveryHeaderSize);
}

}  // namespace engine::net
