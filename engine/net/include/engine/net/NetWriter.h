#pragma once
// Writes the wire encodings that both ends of a link agree on: little-endian fixed-size integers
// and floats, variable-length integers (7 bits a byte, zig-zag for signed values), strings and
// byte arrays prefixed with their variable-length size.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Vector2.h"

namespace engine::net {

class NetWriter {
 public:
  void WriteU8(std::uint8_t value) { m_bytes.push_back(value); }
  void WriteU16(std::uint16_t value);
  void WriteU32(std::uint32_t value);
  void WriteU64(std::uint64_t value);
  void WriteFloat(float value);
  /// 1 to 10 bytes; small values take one.
  void WriteVarUInt(std::uint64_t value);
  /// Zig-zag, so small negative values are short too.
  void WriteVarInt(std::int64_t value);
  void WriteBool(bool value) { WriteU8(value ? 1 : 0); }
  void WriteVector2(Vector2 value);
  /// The size as a variable-length integer, then the bytes.
  void WriteString(std::string_view text);
  void WriteBytes(std::span<const std::uint8_t> bytes);
  /// The bytes as they stand, with no size in front (a message's trailing payload).
  void WriteRaw(std::span<const std::uint8_t> bytes);

  const std::vector<std::uint8_t>& bytes() const { return m_bytes; }
  std::vector<std::uint8_t> Take() { return std::move(m_bytes); }
  std::size_t size() const { return m_bytes.size(); }

 private:
  std::vector<std::uint8_t> m_bytes;
};

}  // namespace engine::net
