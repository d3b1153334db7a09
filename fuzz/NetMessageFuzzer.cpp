// Feeds arbitrary bytes to everything that reads from the network: the message decoder, the
// discovery datagram checks and the readers of the wire encodings. None may crash, read out of
// bounds or allocate beyond what the input can describe; a decoded message, encoded again, must
// decode to the same message.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/net/DiscoveryDatagram.h"
#include "engine/net/NetMessage.h"
#include "engine/net/NetReader.h"
#include "network/CustomDiscoveryResponse.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::span<const std::uint8_t> bytes(data, size);
  if (auto message = engine::net::DecodeMessage(bytes)) {
    auto again = engine::net::EncodeMessage(*message);
    auto redecoded = engine::net::DecodeMessage(again);
    if (!redecoded || redecoded->payload != message->payload || redecoded->objectId != message->objectId) std::abort();
  }
  constexpr std::uint64_t kHandshake = 0x4B56'5844'4953'4331ull;
  (void)engine::net::IsDiscoveryRequest(bytes, kHandshake);
  if (auto body = engine::net::DiscoveryResponseBody(bytes, kHandshake)) {
    engine::net::NetReader in(*body);
    (void)Game::Network::CustomDiscoveryResponse::Read(in);
  }
  engine::net::NetReader in(bytes);
  while (in.ok() && in.remaining() > 0) {
    (void)in.ReadVarInt32();
    (void)in.ReadBytes(1024);
    (void)in.ReadVector2();
  }
  return 0;
}
