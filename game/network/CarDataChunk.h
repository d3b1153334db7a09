#pragma once
// One piece of a car data payload as it travels: its 0-based number, its length, its bytes, and
// the whole payload's length in the first piece (-1 in every later one).

#include <cstdint>
#include <vector>

#include "engine/core/Result.h"
#include "engine/net/NetReader.h"
#include "engine/net/NetWriter.h"

namespace Game::Network {

struct CarDataChunk {
  std::int32_t chunkIndex = 0;
  std::uint16_t chunkSize = 0;
  std::vector<std::uint8_t> chunk;
  std::int32_t totalLength = -1;

  /// Index and total as var-ints, the size as a uint16, the bytes with their length.
  void Write(engine::net::NetWriter& out) const;
  /// The chunk, or why the parameters are not one (cut short, bytes left over, a size that is not
  /// the bytes' count). Never allocates more than the bytes given.
  static engine::Result<CarDataChunk> Read(engine::net::NetReader& in);

  /// How many chunks of `chunkBytes` carry `totalBytes`: at least one.
  static std::size_t Count(std::size_t totalBytes, std::size_t chunkBytes);
  /// Chunk `index` of `payload` cut at `chunkBytes`.
  static CarDataChunk Cut(const std::vector<std::uint8_t>& payload, std::size_t index, std::size_t chunkBytes);
};

}  // namespace Game::Network
