#pragma once
// The sending side of a car data transfer: the payload cut into chunks, one handed out per step
// (the caller steps once a frame), so a large painted car spreads over many frames instead of one
// large message.

#include <cstdint>
#include <functional>
#include <vector>

#include "network/CarDataChunk.h"

namespace Game::Network {

class CarDataTransfer {
 public:
  /// Sends one chunk; false when the link refused it (the transfer then stops).
  using SendChunk = std::function<bool(const CarDataChunk&)>;

  CarDataTransfer(std::vector<std::uint8_t> payload, std::size_t chunkBytes);

  /// Sends the next chunk; true once the last one has gone (or the link refused one).
  bool Step(const SendChunk& send);
  bool done() const { return m_next >= m_count; }
  /// The whole payload being sent.
  const std::vector<std::uint8_t>& payload() const { return m_payload; }

 private:
  std::vector<std::uint8_t> m_payload;
  std::size_t m_chunkBytes;
  std::size_t m_count;
  std::size_t m_next = 0;
};

}  // namespace Game::Network
