#pragma once
// Conversions between screen points (pixels, y up) and rect transforms of screen canvases.

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

class RectTransform;

class RectTransformUtility {
 public:
  /// The point in `rect`'s local space (around its pivot); false when the rect is degenerate.
  static bool ScreenPointToLocalPointInRectangle(RectTransform& rect, Vector2 screenPoint, Vector2& localPoint);
  /// The point in world space on the rect's plane.
  static bool ScreenPointToWorldPointInRectangle(RectTransform& rect, Vector2 screenPoint, Vector3& worldPoint);
  static bool RectangleContainsScreenPoint(RectTransform& rect, Vector2 screenPoint);
};

}  // namespace engine
