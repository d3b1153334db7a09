/*
 * Moves a content rect inside a view by dragging, scrolling, gliding and springing back. Each
 * handler refreshes the view and content bounds, both in the view's local space, and asks
 * CalculateOffset how far a proposed move would leave a gap at an edge. Drag and wheel events
 * position the content at once, while LateUpdate handles inertia and the elastic return, measures
 * the drag velocity and reports changes. Bounds are valid only for the content position they were
 * measured at, so they are refreshed after a move.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "Axis.h"
#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

namespace {

// A critically damped spring towards `target`: eases in and never overshoots.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
  // Keeps the division below away from zero.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  // True once the result has reached or crossed the target from either side; it then rests there
  // with no speed left.
  if ((target - current > 0.0f) == (out > target)) {
    out = target;
    velocity = 0.0f;
  }
  return out;
}

// How far an elastic edge gives when pulled `overStretch` past it: less and less the further.
float RubberDelta(float overStretch, float viewSize) {
  if (viewSize <= 0.0f) return 0.0f;
  // The result stays below viewSize: a pull of 100 in a view of 100 gives (1 - 1 / 1.55) * 100,
  // about 35.5.
  return (1.0f - 1.0f / (std::fabs(overStretch) * 0.55f / viewSize + 1.0f)) * viewSize * Mathf::Sign(overStretch);
}

}  // namespace

// Falls back to the object's own rect and adds one if needed, so callers get a valid reference.
RectTransform& ScrollRect::viewRect() {
  if (RectTransform* v = viewport.get()) return *v;
  RectTransform* own = GetComponent<RectTransform>();
  if (!own) own = gameObject().AddComponent<RectTransform>();
  return *own;
}

ScrollRect::Bounds2 ScrollRect::ContentBoundsInView() {
  RectTransform& view = viewRect();
  Vector3 corners[4];
  // The content must be set; callers check that. Going through world space takes in the scale and
  // rotation of both rects.
  content->GetWorldCorners(corners);
  view.ForceUpdateRectTransforms();
  Bounds2 b{{Mathf::Infinity, Mathf::Infinity}, {-Mathf::Infinity, -Mathf::Infinity}};
  for (const Vector3& c : corners) {
    const Vector3 p = view.transform().InverseTransformPoint(c);
    b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
    b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
  }
  return b;
}

void ScrollRect::UpdateBounds() {
  const Rect v = viewRect().rect();
  m_viewBounds = {v.min(), v.max()};
  if (!content) {
    m_contentBounds = {};
    return;
  }
  m_contentBounds = ContentBoundsInView();
  // Content smaller than the view counts as view-sized, placed by its pivot, so it rests inside.
  const Vector2 pivot = content->pivot();
  for (int axis = 0; axis < 2; ++axis) {
    const float excess = At(m_viewBounds.size(), axis) - At(m_contentBounds.size(), axis);
    if (excess <= 0.0f) continue;
    // In a view from -50 to 50, content from -10 to 50 with pivot 1 has an excess of 40. Its
    // centre moves from 20 to 0 and the bounds match the view, so it rests against the top.
    const float centre = (At(m_contentBounds.min, axis) + At(m_contentBounds.max, axis)) * 0.5f -
                         excess * (At(pivot, axis) - 0.5f);
    const float half = At(m_viewBounds.size(), axis) * 0.5f;
    At(m_contentBounds.min, axis) = centre - half;
    At(m_contentBounds.max, axis) = centre + half;
  }
}

// Returns the correction that brings the content back over the view after a move by delta. View
// -50 to 50 and content -120 to 80 moved by -40 leave the upper edge at 40, so the offset is 10.
// Axes that are switched off give 0, and the small tolerance ignores rounding noise.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset;
  if (movementType == MovementType::Unrestricted) return offset;
  for (int axis = 0; axis < 2; ++axis) {
    if (!(axis == 0 ? horizontal : vertical)) continue;
    const float min = At(m_contentBounds.min, axis) + At(delta, axis);
    const float max = At(m_contentBounds.max, axis) + At(delta, axis);
    const float minOffset = At(m_viewBounds.min, axis) - min;
    const float maxOffset = At(m_viewBounds.max, axis) - max;
    if (minOffset < -0.001f)
      At(offset, axis) = minOffset;
    else if (maxOffset > 0.001f)
      At(offset, axis) = maxOffset;
  }
  return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
  const Vector2 current = content->anchoredPosition();
  // An axis that is switched off keeps its current place whatever the caller asks for.
  if (!horizontal) position.x = current.x;
  if (!vertical) position.y = current.y;
  if (position != current) {
    content->SetAnchoredPosition(position);
    UpdateBounds();
  }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { m_velocity = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (!isActiveAndEnabled() || !content) return;
  UpdateBounds();
  // The conversion can fail without writing its result, so a start left from an earlier drag must
  // not survive.
  m_pointerStartLocal = {};
  RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, m_pointerStartLocal);
  m_contentStartPosition = content->anchoredPosition();
  m_dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!m_dragging || !isActiveAndEnabled() || !content) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, local)) return;
  UpdateBounds();
  // Measured from the start of the drag, not from the last event, so the rubber resistance is not
  // applied on top of itself.
  Vector2 position = m_contentStartPosition + (local - m_pointerStartLocal);
  const Vector2 offset = CalculateOffset(position - content->anchoredPosition());
  position += offset;
  // The content now sits at the edge; this lets it out again by the reduced amount. Pulled 100
  // past the edge of a view of 100, it shows about 35.5 of that.
  if (movementType == MovementType::Elastic) {
    for (int axis = 0; axis < 2; ++axis)
      if (At(offset, axis) != 0.0f) At(position, axis) -= RubberDelta(At(offset, axis), At(m_viewBounds.size(), axis));
  }
  SetContentAnchoredPosition(position);
}

// The velocity is kept, and LateUpdate goes on gliding with it.
void ScrollRect::OnEndDrag(PointerEventData&) { m_dragging = false; }

void ScrollRect::OnScroll(PointerEventData& e) {
  if (!isActiveAndEnabled() || !content) return;
  UpdateBounds();
  Vector2 delta = e.scrollDelta;
  delta.y = -delta.y;  // the wheel turned away from the user shows what is above
  // With one free axis, the stronger wheel direction drives it: (3, -1) on a vertical view scrolls
  // by 3.
  if (vertical && !horizontal) {
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0.0f;
  }
  if (horizontal && !vertical) {
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    delta.y = 0.0f;
  }
  if (e.IsScrolling()) m_scrolling = true;
  Vector2 position = content->anchoredPosition() + delta * scrollSensitivity;
  // Elastic content may pass the edge here; LateUpdate pulls it back.
  if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->anchoredPosition());
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnDisable() {
  m_dragging = false;
  m_scrolling = false;
  m_velocity = {};
}

void ScrollRect::LateUpdate() {
  if (!content) return;
  UpdateBounds();
  const float dt = Time::unscaledDeltaTime();
  Vector2 offset = CalculateOffset({});
  // The spring and the glide wait while a drag holds the content.
  if (!m_dragging && dt > 0.0f && (offset != Vector2{} || m_velocity != Vector2{})) {
    Vector2 position = content->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      float& v = At(m_velocity, axis);
      if (movementType == MovementType::Elastic && At(offset, axis) != 0.0f) {
        // A wheel step in this frame softens the spring, so that it does not fight the scrolling.
        const float smoothTime = m_scrolling ? elasticity * 3.0f : elasticity;
        const float from = At(position, axis);
        At(position, axis) = SmoothDamp(from, from + At(offset, axis), v, smoothTime, dt);
        if (std::fabs(v) < 1.0f) v = 0.0f;
      } else if (inertia) {
        // The exponent makes the slowdown independent of the frame rate: a rate of 0.25 halves the
        // velocity in half a second.
        v *= std::pow(decelerationRate, dt);
        if (std::fabs(v) < 1.0f) v = 0.0f;
        At(position, axis) += v * dt;
      } else {
        v = 0.0f;
      }
    }
    // The glide may have run past an edge, so the position is corrected before it is written.
    if (movementType == MovementType::Clamped) {
      offset = CalculateOffset(position - content->anchoredPosition());
      position += offset;
    }
    SetContentAnchoredPosition(position);
  }
  if (m_dragging && inertia && dt > 0.0f) {
    const Vector2 fresh = (content->anchoredPosition() - m_prevPosition) / dt;
    // Blends in the latest speed gradually, so one uneven frame does not decide the glide: a frame
    // of 0.02 s counts for a fifth.
    m_velocity = Vector2::Lerp(m_velocity, fresh, dt * 10.0f);
  }
  if (!m_hasPrev || m_viewBounds != m_prevViewBounds || m_contentBounds != m_prevContentBounds ||
      content->anchoredPosition() != m_prevPosition) {
    const bool first = !m_hasPrev;
    // Saved before the event, so a listener that moves the content is noticed in the next frame.
    // The first pass only records and raises no event.
    UpdatePrevData();
    if (!first) onValueChanged.Invoke(normalizedPosition());
  }
  m_scrolling = false;
}

void ScrollRect::UpdatePrevData() {
  m_prevPosition = content ? content->anchoredPosition() : Vector2{};
  m_prevViewBounds = m_viewBounds;
  m_prevContentBounds = m_contentBounds;
  m_hasPrev = true;
}

float ScrollRect::NormalizedAxis(int axis) {
  UpdateBounds();
  const float content = At(m_contentBounds.size(), axis), view = At(m_viewBounds.size(), axis);
  // Nothing is hidden, so there is no range to divide by and the answer is one of the two ends.
  if (content <= view || Mathf::Approximately(content, view))
    return At(m_viewBounds.min, axis) > At(m_contentBounds.min, axis) ? 1.0f : 0.0f;
  // View 0 to 100 over content -50 to 150 gives 50 / 100 = 0.5; 0 is the left or bottom end.
  return (At(m_viewBounds.min, axis) - At(m_contentBounds.min, axis)) / (content - view);
}

float ScrollRect::horizontalNormalizedPosition() { return NormalizedAxis(0); }
float ScrollRect::verticalNormalizedPosition() { return NormalizedAxis(1); }
Vector2 ScrollRect::normalizedPosition() { return {NormalizedAxis(0), NormalizedAxis(1)}; }

void ScrollRect::SetNormalizedPosition(Vector2 p) {
  SetNormalizedAxis(p.x, 0);
  SetNormalizedAxis(p.y, 1);
}

void ScrollRect::SetNormalizedAxis(float value, int axis) {
  if (!content) return;
  UpdateBounds();
  const float hidden = At(m_contentBounds.size(), axis) - At(m_viewBounds.size(), axis);
  // The inverse of NormalizedAxis: with 100 hidden and the view starting at 0, a value of 0.5 puts
  // the content's start at -50. The value is not clamped.
  const float contentMin = At(m_viewBounds.min, axis) - value * hidden;
  Vector2 anchored = content->anchoredPosition();
  const float next = At(anchored, axis) + contentMin - At(m_contentBounds.min, axis);
  if (std::fabs(At(anchored, axis) - next) > 0.01f) {
    At(anchored, axis) = next;
    // Written directly, so it also works on an axis that is closed to dragging.
    content->SetAnchoredPosition(anchored);
    At(m_velocity, axis) = 0.0f;
    UpdateBounds();
  }
}

void ScrollRect::Deserialize(const FieldReader& reader) {
  reader.ReadComponent("content", content);
  reader.ReadComponent("viewport", viewport);
  reader.Read("horizontal", horizontal);
  reader.Read("vertical", vertical);
  reader.ReadEnum("movementType", movementType, kMovementTypeNames);
  reader.Read("elasticity", elasticity);
  reader.Read("inertia", inertia);
  reader.Read("decelerationRate", decelerationRate);
  reader.Read("scrollSensitivity", scrollSensitivity);
}

}  // namespace engine
