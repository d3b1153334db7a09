#pragma once
// Conversions between screen points (pixels from the top-left corner, y down, as Input gives them)
// and the rect transforms of screen canvases (canvas space: y up, origin at the bottom-left).

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

class RectTransform;

class RectTransformUtility {
 public:
  /// The point in `rect`'s local space (around its pivot); false when the rect is degenerate.
  static bool ScreenPointToLocalPointInRectangle(RectTransform& rect, Vector2 screenPoint, Vector2& localPoint);
  /// The point in canvas (world) space on the rect's plane.
  static bool ScreenPointToWorldPointInRectangle(RectTransform& rect, Vector2 screenPoint, Vector3& worldPoint);
  static bool RectangleContainsScreenPoint(RectTransform& rect, Vector2 screenPoint);
  /// Where a canvas-space point shows on the screen.
  static Vector2 WorldToScreenPoint(Vector3 worldPoint);
  /// The screen rectangle (y down) that holds the rect's four corners.
  static Rect GetScreenRect(RectTransform& rect);
};

}  // namespace engine
