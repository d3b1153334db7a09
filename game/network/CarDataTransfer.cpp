/*
 * Advances m_next through the payload's chunks, one for each Step, until it reaches m_count.
 */
#include "network/CarDataTransfer.h"

#include <utility>

namespace Game::Network {

// The count is taken from m_payload, since the parameter has been moved from by then; m_payload
// must stay declared before m_count.
CarDataTransfer::CarDataTransfer(std::vector<std::uint8_t> payload, std::size_t chunkBytes)
    : m_payload(std::move(payload)), m_chunkBytes(chunkBytes), m_count(CarDataChunk::Count(m_payload.size(), chunkBytes)) {}

bool CarDataTransfer::Step(const SendChunk& send) {
  if (done()) return true;
  if (!send(CarDataChunk::Cut(m_payload, m_next, m_chunkBytes))) {
    // Jumping to the end makes done() true, so a refused chunk is not retried.
    m_next = m_count;
    return true;
  }
  ++m_next;
  return done();
}

}  // namespace Game::Network
