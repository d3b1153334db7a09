#pragma once
// The depth-first walk over a canvas' objects in drawing order shared by layout, drawing and
// pointer hits, carrying what the enclosing canvas groups and masks impose.

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Rect.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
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

}  // namespace engine
