#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <vector>

namespace engine::nrbf {

/// Stream ids to indices. A formatter numbers from 1 without big gaps, so ids up to a limit
/// sit in a flat table (no allocation per id); any others, as a hostile stream may use, go to
/// a hash map. The table never grows past the limit, which the caller ties to the input size.
class IdTable {
 public:
  static constexpr std::uint32_t kAbsent = std::numeric_limits<std::uint32_t>::max();

  explicit IdTable(std::size_t denseLimit) : m_denseLimit(denseLimit) {}

  /// False when the id is already there.
  bool Insert(std::int32_t id, std::uint32_t value);
  /// The value, or kAbsent.
  std::uint32_t Find(std::int32_t id) const;

 private:
  std::size_t m_denseLimit;
  std::vector<std::uint32_t> m_dense;
  std::unordered_map<std::int32_t, std::uint32_t> m_sparse;
};

}  // namespace engine::nrbf
