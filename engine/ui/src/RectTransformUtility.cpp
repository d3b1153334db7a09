/*
 * Converts between screen points and the local space of a rect, passing through the canvas space
 * that UISystem defines. The hit test and the world point conversion both build on the local point
 * conversion and fail when it does. Rects are brought up to date before they are measured.
 */
#include "engine/ui/RectTransformUtility.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(RectTransform& rect, Vector2 screenPoint,
                                                              Vector2& localPoint) {
  rect.ForceUpdateRectTransforms();
  const Vector3 s = rect.transform().lossyScale();
  // A scale of zero cannot be inverted; localPoint is then left as the caller set it.
  if (s.x == 0.0f || s.y == 0.0f) return false;
  Vector3 world = UISystem::ScreenToCanvas(screenPoint);
  // A screen point has no depth, so it takes that of the rect's position.
  world.z = rect.transform().position().z;
  const Vector3 p = rect.transform().InverseTransformPoint(world);
  localPoint = {p.x, p.y};
  return true;
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(RectTransform& rect, Vector2 screenPoint,
                                                              Vector3& worldPoint) {
  Vector2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, local)) return false;
  worldPoint = rect.transform().TransformPoint({local.x, local.y, 0.0f});
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(RectTransform& rect, Vector2 screenPoint) {
  Vector2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, local)) return false;
  const Rect r = rect.rect();
  // Points exactly on an edge count as inside.
  return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

Vector2 RectTransformUtility::WorldToScreenPoint(Vector3 worldPoint) { return UISystem::CanvasToScreen(worldPoint); }

Rect RectTransformUtility::GetScreenRect(RectTransform& rect) {
  Vector3 corners[4];
  rect.GetWorldCorners(corners);
  Vector2 lo = WorldToScreenPoint(corners[0]), hi = lo;
  // The corners may be rotated, so the smallest upright box around them is built.
  for (const Vector3& c : corners) {
    const Vector2 p = WorldToScreenPoint(c);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace engine
