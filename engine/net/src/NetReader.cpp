/*
 * Reads numbers, strings and vectors in order from a span of bytes. The fixed-size and counted
 * reads get their bytes from Take, which checks the bounds and moves the position. The first
 * failure sets m_failed and later reads then give zero or empty values, so a caller can read a
 * whole record and check for failure once.
 */
#include "engine/net/NetReader.h"

#include <bit>
#include <limits>

namespace engine::net {

namespace {

// The lowest byte comes first whatever the machine's own order: 0x34 0x12 gives 0x1234.
template <class T>
T ReadLittleEndian(const std::uint8_t* p) {
  T value = 0;
  for (std::size_t i = 0; i < sizeof(T); ++i) value |= T(T(p[i]) << (8 * i));
  return value;
}

}  // namespace

const std::uint8_t* NetReader::Take(std::size_t count) {
  // Compared with what is left, because m_pos + count could wrap for a huge count.
  if (m_failed || count > m_bytes.size() - m_pos) {
    m_failed = true;
    return nullptr;
  }
  const std::uint8_t* p = m_bytes.data() + m_pos;
  m_pos += count;
  return p;
}

std::uint8_t NetReader::ReadU8() {
  const std::uint8_t* p = Take(1);
  return p ? *p : 0;
}

std::uint16_t NetReader::ReadU16() {
  const std::uint8_t* p = Take(2);
  return p ? ReadLittleEndian<std::uint16_t>(p) : 0;
}

std::uint32_t NetReader::ReadU32() {
  const std::uint8_t* p = Take(4);
  return p ? ReadLittleEndian<std::uint32_t>(p) : 0;
}

std::uint64_t NetReader::ReadU64() {
  const std::uint8_t* p = Take(8);
  return p ? ReadLittleEndian<std::uint64_t>(p) : 0;
}

float NetReader::ReadFloat() { return std::bit_cast<float>(ReadU32()); }

// Seven bits a byte, lowest group first, with the top bit set while more follow: 0xAC 0x02 gives
// 44 + (2 << 7) = 300.
std::uint64_t NetReader::ReadVarUInt() {
  std::uint64_t value = 0;
  for (int shift = 0; shift < 64; shift += 7) {
    const std::uint8_t* p = Take(1);
    if (!p) return 0;
    std::uint64_t part = *p & 0x7F;
    // The tenth byte holds only the top bit; anything more would overflow.
    if (shift == 63 && part > 1) break;
    value |= part << shift;
    if ((*p & 0x80) == 0) return value;
  }
  // Reached when the tenth byte holds too much or still asks for another.
  m_failed = true;
  return 0;
}

std::int64_t NetReader::ReadVarInt() {
  std::uint64_t bits = ReadVarUInt();
  // Undoes the zigzag mapping: 3 gives 1 ^ -1 = -2, and 4 gives 2 ^ 0 = 2.
  return std::int64_t(bits >> 1) ^ -std::int64_t(bits & 1);
}

std::int32_t NetReader::ReadVarInt32() {
  std::int64_t value = ReadVarInt();
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
    m_failed = true;
    return 0;
  }
  return std::int32_t(value);
}

bool NetReader::ReadBool() {
  std::uint8_t value = ReadU8();
  if (value > 1) m_failed = true;
  return value == 1;
}

Vector2 NetReader::ReadVector2() {
  float x = ReadFloat();
  float y = ReadFloat();
  return {x, y};
}

std::string NetReader::ReadString(std::size_t maxSize) {
  std::uint64_t size = ReadVarUInt();
  // The limit is applied before anything is allocated, so a huge length in the data costs no
  // memory.
  if (size > maxSize) m_failed = true;
  const std::uint8_t* p = Take(m_failed ? 0 : std::size_t(size));
  if (!p || m_failed) return {};
  return std::string(reinterpret_cast<const char*>(p), std::size_t(size));
}

std::vector<std::uint8_t> NetReader::ReadBytes(std::size_t maxSize) {
  std::uint64_t size = ReadVarUInt();
  if (size > maxSize) m_failed = true;
  const std::uint8_t* p = Take(m_failed ? 0 : std::size_t(size));
  if (!p || m_failed) return {};
  return std::vector<std::uint8_t>(p, p + size);
}

std::span<const std::uint8_t> NetReader::ReadRest() {
  if (m_failed) return {};
  auto rest = m_bytes.subspan(m_pos);
  m_pos = m_bytes.size();
  return rest;
}

}  // namespace engine::net
