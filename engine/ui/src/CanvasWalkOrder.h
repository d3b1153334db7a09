#pragma once
// A canvas' active objects flattened in drawing order, kept until the canvas' subtree changes, so the
// per-frame passes read one array instead of chasing children, flags and components every frame.

#include <cstdint>
#include <memory>
#include <vector>

#include "UIParts.h"

namespace engine {

class GameObject;

struct CanvasWalkEntry {
  GameObject* object = nullptr;
  const UIParts* parts = nullptr;
  /// Index one past the object's last descendant in the order.
  std::uint32_t end = 0;
  /// The object's index among its parent's children when the order was built.
  std::uint32_t childIndex = 0;
};

class CanvasWalkOrder {
 public:
  /// The order below and including `root`, built again when that subtree changed since the last
  /// call. The reference stays valid until the subtree next changes.
  const std::vector<CanvasWalkEntry>& For(GameObject& root);

 private:
  void Add(GameObject& go, std::uint32_t childIndex);

  std::uint64_t m_version = 0;
  GameObject* m_root = nullptr;
  std::vector<CanvasWalkEntry> m_entries;
  // Parts of objects without a RectTransform, which have nowhere else to keep theirs.
  std::vector<std::unique_ptr<UIParts>> m_ownParts;
};

}  // namespace engine
