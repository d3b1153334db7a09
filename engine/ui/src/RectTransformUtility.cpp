#include "engine/ui/RectTransformUtility.h"

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(RectTransform& rect, Vector2 screenPoint,
                                                              Vector2& localPoint) {
  rect.ForceUpdateRectTransforms();
  const Vector3 s = rect.transform().lossyScale();
  if (s.x == 0.0f || s.y == 0.0f) return false;
  const Vector3 p = rect.transform().InverseTransformPoint({screenPoint.x, screenPoint.y, rect.position().z});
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
  return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

}  // namespace engine
