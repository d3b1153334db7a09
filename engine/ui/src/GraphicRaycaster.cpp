#include "engine/ui/GraphicRaycaster.h"

#include "CanvasWalk.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

void GraphicRaycaster::Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results) {
  Canvas* canvas = GetComponent<Canvas>();
  if (!canvas || !canvas->isActiveAndEnabled()) return;
  int depth = 0;
  auto enter = [&](GameObject& go, const CanvasWalkState& s) {
    if (s.clipEmpty()) return false;
    for (auto& c : go.components()) {
      auto* g = dynamic_cast<Graphic*>(c.get());
      if (!g || !g->enabled() || g->destroyPending()) continue;
      ++depth;
      if (!g->raycastTarget || !s.blocksRaycasts || !s.ClipContains(screenPoint)) continue;
      if (!g->Raycast(screenPoint)) continue;
      results.push_back({&go, g, screenPoint, canvas->sortingOrder, depth});
    }
    return true;
  };
  auto leave = [](GameObject&, const CanvasWalkState&) {};
  WalkUI(gameObject(), CanvasWalkState{}, enter, leave);
}

}  // namespace engine
