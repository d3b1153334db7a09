// Feeds arbitrary bytes to the car data path of the other phone: a run of chunk messages (each
// prefixed by its length byte pair) into one assembler, then the bytes as a whole payload. None
// may crash, write outside the buffer or allocate beyond the payload cap; a payload that decodes
// must encode back to bytes that decode again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/net/NetReader.h"
#include "network/CarDataAssembler.h"
#include "network/CarDataChunk.h"
#include "network/CarDataPayload.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::span<const std::uint8_t> bytes(data, size);
  // A small chunk size makes the fuzzer's short inputs span several chunks.
  Game::Network::CarDataAssembler assembler(64);
  std::size_t pos = 0;
  while (size - pos >= 2) {
    const std::size_t length = std::size_t(bytes[pos]) | std::size_t(bytes[pos + 1]) << 8;
    pos += 2;
    const std::size_t take = length < size - pos ? length : size - pos;
    engine::net::NetReader in(bytes.subspan(pos, take));
    pos += take;
    if (auto chunk = Game::Network::CarDataChunk::Read(in)) (void)assembler.Receive(*chunk);
  }
  if (auto payload = Game::Network::CarDataPayload::Read(bytes)) {
    if (!Game::Network::CarDataPayload::Read(payload->Write())) std::abort();
  }
  return 0;
}
