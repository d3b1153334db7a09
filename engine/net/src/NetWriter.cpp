/*
 * Appends values to a growing byte vector in the layout NetReader expects: fixed-width numbers
 * lowest byte first, floats as their bit pattern, counts as variable-length integers. No type
 * marks are written, so the reader must ask for the same values in the same order.
 */
#include "engine/net/NetWriter.h"

#include <bit>
#include <cstring>

namespace engine::net {

namespace {

template <class T>
void WriteLittleEndian(std::vector<std::uint8_t>& out, T value) {
  for (std::size_t i = 0; i < sizeof(T); ++i) out.push_back(std::uint8_t(value >> (8 * i)));
}

}  // namespace

void NetWriter::WriteU16(std::uint16_t value) { WriteLittleEndian(m_bytes, value); }
void NetWriter::WriteU32(std::uint32_t value) { WriteLittleEndian(m_bytes, value); }
void NetWriter::WriteU64(std::uint64_t value) { WriteLittleEndian(m_bytes, value); }
void NetWriter::WriteFloat(float value) { WriteU32(std::bit_cast<std::uint32_t>(value)); }

void NetWriter::WriteVarUInt(std::uint64_t value) {
  while (value >= 0x80) {
    // The cast keeps the low eight bits: seven of the value, plus the mark that more follow. So
    // 300 goes out as 0xAC 0x02.
    m_bytes.push_back(std::uint8_t(value | 0x80));
    value >>= 7;
  }
  m_bytes.push_back(std::uint8_t(value));
}

void NetWriter::WriteVarInt(std::int64_t value) {
  auto bits = std::uint64_t(value);
  // Zigzag keeps small negative numbers short: -1 becomes 1, 1 becomes 2 and -2 becomes 3.
  WriteVarUInt((bits << 1) ^ (value < 0 ? ~std::uint64_t(0) : 0));
}

void NetWriter::WriteVector2(Vector2 value) {
  WriteFloat(value.x);
  WriteFloat(value.y);
}

void NetWriter::WriteString(std::string_view text) {
  WriteVarUInt(text.size());
  m_bytes.insert(m_bytes.end(), text.begin(), text.end());
}

void NetWriter::WriteBytes(std::span<const std::uint8_t> bytes) {
  WriteVarUInt(bytes.size());
  WriteRaw(bytes);
}

void NetWriter::WriteRaw(std::span<const std::uint8_t> bytes) { m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end()); }

}  // namespace engine::net
