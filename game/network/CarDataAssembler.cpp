/*
 * Rebuilds a payload by placing each chunk at a position counted from arrivals, not taken from its
 * chunkIndex, and passes the full buffer to CarDataPayload::Read. Chunk 0 resets both the count
 * and the buffer, and later chunks need that buffer to exist. A successful decode drops the
 * buffer.
 */
#include "network/CarDataAssembler.h"

#include <algorithm>
#include <string>

namespace Game::Network {

engine::Result<std::optional<CarDataPayload>> CarDataAssembler::Receive(const CarDataChunk& c) {
  using R = engine::Result<std::optional<CarDataPayload>>;
  if (m_chunkBytes == 0) return R::Fail("the chunk size is 0");
  if (c.chunk.size() < c.chunkSize) return R::Fail("a chunk carries fewer bytes than its size says");
  if (c.chunkSize > m_chunkBytes)
    return R::Fail("a chunk of " + std::to_string(c.chunkSize) + " bytes is above the chunk size " + std::to_string(m_chunkBytes));
  if (c.chunkIndex == 0) {
    if (c.totalLength > kMaxTotalLength)
      return R::Fail("a car data payload of " + std::to_string(c.totalLength) + " bytes is above the cap of " +
                     std::to_string(kMaxTotalLength));
    m_packageIndex = 0;
    // Without a positive total, the first chunk's own size becomes the buffer size, so that chunk
    // alone completes the payload.
    m_buffer.emplace(c.totalLength > 0 ? std::size_t(c.totalLength) : std::size_t(c.chunkSize), std::uint8_t{0});
  }
  if (!m_buffer) return R::Fail("car data chunk " + std::to_string(c.chunkIndex) + " came before the first one");
  auto& buffer = *m_buffer;
  const std::size_t offset = std::size_t(m_packageIndex) * m_chunkBytes;
  // The first test keeps the unsigned subtraction from wrapping. With 1000-byte chunks and a
  // 2500-byte buffer, the third arrival lands at 2000 and may carry at most 500 bytes.
  if (offset > buffer.size() || buffer.size() - offset < c.chunkSize)
    return R::Fail("car data chunk " + std::to_string(c.chunkIndex) + " does not fit the " + std::to_string(buffer.size()) +
                   "-byte buffer at " + std::to_string(offset));
  std::copy(c.chunk.begin(), c.chunk.begin() + c.chunkSize, buffer.begin() + static_cast<std::ptrdiff_t>(offset));
  ++m_packageIndex;
  if (std::size_t(m_packageIndex) < CarDataChunk::Count(buffer.size(), m_chunkBytes)) return R::Ok(std::nullopt);
  auto payload = CarDataPayload::Read(buffer);
  if (!payload) return R::Fail(payload.Error());
  m_buffer.reset();
  return R::Ok(std::optional<CarDataPayload>(std::move(*payload)));
}

}  // namespace Game::Network
