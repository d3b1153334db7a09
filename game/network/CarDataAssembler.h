#pragma once
// Puts a car data payload back together on the receiving phone, chunk by chunk in arrival order
// (the reliable channel keeps it), and decodes it once the last chunk is in. A first chunk starts a
// new buffer of its `totalLength`, which is capped so a forged length cannot make the phone
// allocate more than any car needs; every chunk is checked against the buffer's bounds.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Result.h"
#include "network/CarDataChunk.h"
#include "network/CarDataPayload.h"

namespace Game::Network {

class CarDataAssembler {
 public:
  /// The largest payload accepted, bytes: room for a car's painted panels.
  static constexpr std::int32_t kMaxTotalLength = 8 * 1024 * 1024;

  /// `chunkBytes` is this phone's chunk size; the sender must use the same.
  explicit CarDataAssembler(std::size_t chunkBytes) : m_chunkBytes(chunkBytes) {}

  /// Takes one chunk. The decoded payload once the last one is in; none while chunks are still
  /// due; a failure (the buffer is kept, nothing written outside it) when the chunk does not fit
  /// or the complete bytes do not decode.
  engine::Result<std::optional<CarDataPayload>> Receive(const CarDataChunk& chunk);

  /// Chunks received since the last first chunk.
  std::int32_t packageIndex() const { return m_packageIndex; }
  /// True while a buffer is being filled (or kept after a failed decode).
  bool filling() const { return m_buffer.has_value(); }

 private:
  std::size_t m_chunkBytes;
  std::optional<std::vector<std::uint8_t>> m_buffer;
  std::int32_t m_packageIndex = 0;
};

}  // namespace Game::Network
