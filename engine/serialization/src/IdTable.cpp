/*
 * Keeps small positive ids in a flat table and the rest in a hash map; both methods apply the same
 * range test, so a lookup searches where the insert stored.
 */
#include "IdTable.h"

#include <algorithm>

namespace engine::nrbf {

bool IdTable::Insert(std::int32_t id, std::uint32_t value) {
  if (id > 0 && static_cast<std::size_t>(id) < m_denseLimit) {
    const auto at = static_cast<std::size_t>(id);
    if (at >= m_dense.size()) {
      // Doubles, but stays within the limit: with limit 100 and size 40, id 50 grows it to 80.
      m_dense.resize(std::min(m_denseLimit, std::max(at + 1, m_dense.size() * 2)), kAbsent);
    }
    if (m_dense[at] != kAbsent) {
      return false;
    }
    m_dense[at] = value;
    return true;
  }
  return m_sparse.emplace(id, value).second;
}

std::uint32_t IdTable::Find(std::int32_t id) const {
  if (id > 0 && static_cast<std::size_t>(id) < m_denseLimit) {
    const auto at = static_cast<std::size_t>(id);
    return at < m_dense.size() ? m_dense[at] : kAbsent;
  }
  auto it = m_sparse.find(id);
  return it == m_sparse.end() ? kAbsent : it->second;
}

}  // namespace engine::nrbf
