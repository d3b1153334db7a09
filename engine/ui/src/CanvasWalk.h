#pragma once
// The depth-first walk over a canvas' objects in drawing order shared by layout, drawing and
// pointer hits, carrying what the enclosing canvas groups and masks impose.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Rect.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "CanvasWalkOrder.h"
#include "UIParts.h"

namespace engine {

struct CanvasWalkState {
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  /// Screen pixels, y up; only meaningful when `clipped`.
  bool clipped = false;
  Rect clip;

  bool clipEmpty() const { return clipped && (clip.width <= 0.0f || clip.height <= 0.0f); }
  bool ClipContains(Vector2 p) const {
    return !clipped || (p.x >= clip.xMin() && p.x <= clip.xMax() && p.y >= clip.yMin() && p.y <= clip.yMax());
  }
};

inline Rect IntersectRects(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

/// The state inside an object with `parts`: its canvas groups and its mask applied to the parent's.
inline CanvasWalkState EnterObject(const UIParts& parts, const CanvasWalkState& parent) {
  CanvasWalkState s = parent;
  for (CanvasGroup* g : parts.groups) {
    if (!g->enabled() || g->destroyPending()) continue;
    if (g->ignoreParentGroups) {
      s.alpha = 1.0f;
      s.interactable = true;
      s.blocksRaycasts = true;
    }
    s.alpha *= g->alpha;
    s.interactable = s.interactable && g->interactable;
    s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
  }
  if (parts.mask && parts.rect && parts.mask->enabled() && !parts.mask->destroyPending()) {
    const Rect r = parts.rect->worldRect();
    s.clip = s.clipped ? IntersectRects(s.clip, r) : r;
    s.clipped = true;
  }
  return s;
}

/// Visits `go` and its active descendants in drawing order. `enter(go, parts, state)` returns
/// whether to go below the object; `leave()` follows its children.
template <class Enter, class Leave>
void WalkUI(GameObject& go, const CanvasWalkState& parent, Enter& enter, Leave& leave) {
  if (!go.activeInHierarchy() || go.destroyPending()) return;
  UIParts scratch;
  const UIParts& parts = PartsOf(go, scratch);
  const CanvasWalkState s = EnterObject(parts, parent);
  if (!enter(go, parts, s)) return;
  // By index: a callback may add children, which are then visited too.
  for (std::size_t i = 0; i < go.children().size(); ++i) WalkUI(*go.children()[i], s, enter, leave);
  leave();
}

/// The same visits as `WalkUI(root, {}, enter, leave)`, read from `order`. When a callback changes
/// the tree, the rest of the walk goes on over the live tree from where it stood.
template <class Enter, class Leave>
void WalkCanvas(CanvasWalkOrder& order, GameObject& root, Enter& enter, Leave& leave) {
  struct Level {
    GameObject* object;
    std::uint32_t end;
    std::uint32_t childIndex;
    CanvasWalkState state;
  };
  const std::vector<CanvasWalkEntry>& entries = order.For(root);
  const std::uint64_t version = root.subtreeVersion();
  std::vector<Level> stack;
  stack.reserve(16);
  const CanvasWalkState top;
  std::uint32_t i = 0;
  const auto n = std::uint32_t(entries.size());
  while (i < n) {
    while (!stack.empty() && i >= stack.back().end) {
      stack.pop_back();
      leave();
    }
    const CanvasWalkEntry entry = entries[i];
    const CanvasWalkState s = EnterObject(*entry.parts, stack.empty() ? top : stack.back().state);
    const bool down = enter(*entry.object, *entry.parts, s);
    if (down) stack.push_back({entry.object, entry.end, entry.childIndex, s});
    if (root.subtreeVersion() != version) {
      // The entries are stale: finish each open object's children from the live tree, innermost
      // first, resuming after the child the walk was in.
      std::size_t next = down ? 0 : std::size_t(entry.childIndex) + 1;
      while (!stack.empty()) {
        const Level level = stack.back();
        stack.pop_back();
        for (std::size_t c = next; c < level.object->children().size(); ++c)
          WalkUI(*level.object->children()[c], level.state, enter, leave);
        leave();
        next = std::size_t(level.childIndex) + 1;
      }
      return;
    }
    i = down ? i + 1 : entry.end;
  }
  while (!stack.empty()) {
    stack.pop_back();
    leave();
  }
}

}  // namespace engine
