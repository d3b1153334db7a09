#pragma once
// The checksum the records' files end with: FNV-1a over 32 bits, enough to tell a damaged file
// from a good one (not a defence against anyone forging one).

#include <cstdint>
#include <span>

namespace Records {

inline std::uint32_t Fnv1a(std::span<const std::uint8_t> bytes) {
  std::uint32_t h = 2166136261u;
  for (std::uint8_t b : bytes) h = (h ^ b) * 16777619u;
  return h;
}

}  // namespace Records
