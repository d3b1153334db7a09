/*
 * Cuts a payload into numbered chunks and moves each one through the net writer and reader. For a
 * chunk size from 1 to 65535, indexes 0 to Count - 1 cover the payload without gap or overlap.
 * Write and Read must keep the same field order.
 */
#include "network/CarDataChunk.h"

#include <algorithm>
#include <limits>
#include <string>

namespace Game::Network {

void CarDataChunk::Write(engine::net::NetWriter& out) const {
  out.WriteVarInt(chunkIndex);
  out.WriteU16(chunkSize);
  out.WriteBytes(chunk);
  out.WriteVarInt(totalLength);
}

engine::Result<CarDataChunk> CarDataChunk::Read(engine::net::NetReader& in) {
  using R = engine::Result<CarDataChunk>;
  CarDataChunk c;
  c.chunkIndex = in.ReadVarInt32();
  c.chunkSize = in.ReadU16();
  c.chunk = in.ReadBytes(std::numeric_limits<std::uint16_t>::max());
  c.totalLength = in.ReadVarInt32();
  if (!in.AtEnd()) return R::Fail("a car data chunk that is cut short or too long");
  if (c.chunk.size() != c.chunkSize)
    return R::Fail("a car data chunk says " + std::to_string(c.chunkSize) + " bytes and carries " + std::to_string(c.chunk.size()));
  return R::Ok(std::move(c));
}

std::size_t CarDataChunk::Count(std::size_t totalBytes, std::size_t chunkBytes) {
  // Guards the division below.
  if (chunkBytes == 0) return 1;
  // Rounds up: 2500 bytes at 1000 give 3499 / 1000 = 3. An empty payload still takes one chunk.
  return std::max<std::size_t>(1, (totalBytes + chunkBytes - 1) / chunkBytes);
}

CarDataChunk CarDataChunk::Cut(const std::vector<std::uint8_t>& payload, std::size_t index, std::size_t chunkBytes) {
  // Both minimums keep the range inside the payload: of 2500 bytes cut at 1000, index 2 starts at
  // 2000 and takes 500, and index 3 is empty.
  const std::size_t from = std::min(payload.size(), index * chunkBytes);
  const std::size_t length = std::min(chunkBytes, payload.size() - from);
  CarDataChunk c;
  c.chunkIndex = static_cast<std::int32_t>(index);
  c.chunkSize = static_cast<std::uint16_t>(length);
  c.chunk.assign(payload.begin() + static_cast<std::ptrdiff_t>(from), payload.begin() + static_cast<std::ptrdiff_t>(from + length));
  c.totalLength = index == 0 ? static_cast<std::int32_t>(payload.size()) : -1;
  return c;
}

}  // namespace Game::Network
