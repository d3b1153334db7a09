#pragma once
// Lets the canvas on its object take pointer events: finds the graphics under a screen point that
// are raycast targets, inside their masks and not in a group that lets pointers through.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class GraphicRaycaster : public Component {
 public:
  /// Appends the hits at `screenPoint` (pixels, y down), in drawing order (the last is on top).
  void Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results);
};

}  // namespace engine
