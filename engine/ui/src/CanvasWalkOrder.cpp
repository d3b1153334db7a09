/*
 * Flattens the active part of a subtree into one array, parents before children, and builds it
 * again when the root or its subtree version differs.
 */
#include "CanvasWalkOrder.h"

#include "engine/core/GameObject.h"

namespace engine {

const std::vector<CanvasWalkEntry>& CanvasWalkOrder::For(GameObject& root) {
  if (m_version == root.subtreeVersion() && m_root == &root) return m_entries;
  m_entries.clear();
  m_ownParts.clear();
  m_root = &root;
  Add(root, 0);
  m_version = root.subtreeVersion();
  return m_entries;
}

void CanvasWalkOrder::Add(GameObject& go, std::uint32_t childIndex) {
  if (!go.activeInHierarchy() || go.destroyPending()) return;
  UIParts scratch;
  const UIParts* parts = &PartsOf(go, scratch);
  // The parts sit in the local scratch, so they move to the heap, where growth of m_ownParts
  // leaves their address alone.
  if (parts == &scratch) {
    m_ownParts.push_back(std::make_unique<UIParts>(std::move(scratch)));
    parts = m_ownParts.back().get();
  }
  const std::size_t at = m_entries.size();
  m_entries.push_back({&go, parts, 0, childIndex});
  const auto& children = go.children();
  for (std::size_t i = 0; i < children.size(); ++i) Add(*children[i], std::uint32_t(i));
  // Set by index, since the recursion may have reallocated m_entries.
  m_entries[at].end = std::uint32_t(m_entries.size());
}

}  // namespace engine
