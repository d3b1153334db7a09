#pragma once
// A call's identifier, derived from its signature text ("CmdShiftGear(byte,byte)") so both phones
// agree on it without a table that could drift apart.

#include <cstdint>
#include <string_view>

namespace engine::net {

/// FNV-1a of the signature text.
constexpr std::uint32_t CallId(std::string_view signature) {
  std::uint32_t hash = 2166136261u;
  for (char c : signature) {
    hash ^= std::uint8_t(c);
    hash *= 16777619u;
  }
  return hash;
}

}  // namespace engine::net
