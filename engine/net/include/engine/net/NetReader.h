#pragma once
// Reads what NetWriter writes from bytes that came off the wire, so it trusts nothing: every read
// checks the bytes left, a variable-length integer longer than 10 bytes or overflowing 64 bits
// fails, and a string or byte array longer than what is left (or than the caller's cap) fails
// without allocating. After the first failure every read gives zero and ok() stays false.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Vector2.h"

namespace engine::net {

class NetReader {
 public:
  explicit NetReader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

  std::uint8_t ReadU8();
  std::uint16_t ReadU16();
  std::uint32_t ReadU32();
  std::uint64_t ReadU64();
  float ReadFloat();
  std::uint64_t ReadVarUInt();
  std::int64_t ReadVarInt();
  /// A variable-length integer that must fit an int32; fails otherwise.
  std::int32_t ReadVarInt32();
  bool ReadBool();
  Vector2 ReadVector2();
  /// Fails when the size is beyond the bytes left or beyond `maxSize`.
  std::string ReadString(std::size_t maxSize = 4096);
  std::vector<std::uint8_t> ReadBytes(std::size_t maxSize = 65536);
  /// Every byte left, as a view into the reader's bytes (a message's trailing payload).
  std::span<const std::uint8_t> ReadRest();

  bool ok() const { return !m_failed; }
  std::size_t remaining() const { return m_failed ? 0 : m_bytes.size() - m_pos; }
  /// True when everything was read and nothing failed: a message with trailing bytes is malformed.
  bool AtEnd() const { return ok() && m_pos == m_bytes.size(); }

 private:
  /// Takes `count` bytes, or fails and gives none.
  const std::uint8_t* Take(std::size_t count);

  std::span<const std::uint8_t> m_bytes;
  std::size_t m_pos = 0;
  bool m_failed = false;
};

}  // namespace engine::net
