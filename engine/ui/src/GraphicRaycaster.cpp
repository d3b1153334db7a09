/*
 * Collects the graphics of one canvas that lie under a screen point, walking them in drawing order
 * so that later ones get a higher depth.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "CanvasWalk.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UISystem.h"

namespace engine {

void GraphicRaycaster::Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results) {
  Canvas* canvas = GetComponent<Canvas>();
  if (!canvas || !canvas->isActiveAndEnabled()) return;
  const Vector3 world = UISystem::ScreenToCanvas(screenPoint);
  const Vector2 canvasPoint{world.x, world.y};
  int depth = 0;
  auto enter = [&](GameObject& go, const UIParts& parts, const CanvasWalkState& s) {
    // Nested masks only narrow the clip, so nothing below can be hit.
    if (s.clipEmpty()) return false;
    for (Graphic* g : parts.graphics) {
      if (!g->enabled() || g->destroyPending()) continue;
      // Counted before the hit tests, so graphics that ignore pointers still take up a depth.
      ++depth;
      if (!g->raycastTarget || !s.blocksRaycasts || !s.ClipContains(canvasPoint)) continue;
      if (!g->RaycastLaidOut(canvasPoint, screenPoint)) continue;
      results.push_back({&go, g, screenPoint, canvas->sortingOrder, depth});
    }
    return true;
  };
  auto leave = [] {};
  WalkCanvas(canvas->walkOrder(), gameObject(), enter, leave);
}

}  // namespace engine
