#pragma once
// The bytes a phone sends so the other phone can build its car: the selected car index, then the
// visual and the performance record, each as its complete stored stream with its length in front
// (32-bit little-endian integers). A record the car has not got travels as length 0.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "common/CarSaverRecords.h"
#include "engine/core/Result.h"

namespace Game::Network {

struct CarDataPayload {
  std::int32_t selectedCar = -1;
  std::shared_ptr<CarSaverRecords::CarData> carData;                // none: not sent
  std::shared_ptr<CarSaverRecords::CarPerformanceData> performance;  // none: not sent

  /// The payload's bytes: 12 plus the two streams' lengths.
  std::vector<std::uint8_t> Write() const;
  /// The payload in `bytes`, or why they are not one: cut short, a length beyond the bytes left,
  /// a stream that is no record of the expected class, bytes left over.
  static engine::Result<CarDataPayload> Read(std::span<const std::uint8_t> bytes);
};

}  // namespace Game::Network
