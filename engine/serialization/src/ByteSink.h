#pragma once

#include <bit>
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine::nrbf {

/// Little-endian appends to a byte vector.
class ByteSink {
 public:
  explicit ByteSink(std::vector<std::uint8_t>& out) : m_out(out) {}

  void U8(std::uint8_t value) { m_out.push_back(value); }
  void I32(std::int32_t value) { Uint(static_cast<std::uint32_t>(value), 4); }
  /// The low size bytes of value.
  void Uint(std::uint64_t value, std::size_t size) {
    std::uint8_t bytes[8];
    for (std::size_t i = 0; i < size; ++i) {
      bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
    m_out.insert(m_out.end(), bytes, bytes + size);
  }
  void Bytes(const std::uint8_t* data, std::size_t size) {
    m_out.insert(m_out.end(), data, data + size);
  }
  /// A string as the format stores it: 7-bit encoded byte count, then the bytes.
  void LengthPrefixed(std::string_view text) {
    std::uint32_t length = static_cast<std::uint32_t>(text.size());
    while (length >= 0x80) {
      U8(static_cast<std::uint8_t>(length | 0x80));
      length >>= 7;
    }
    U8(static_cast<std::uint8_t>(length));
    Bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  }

 private:
  std::vector<std::uint8_t>& m_out;
};

}  // namespace engine::nrbf
