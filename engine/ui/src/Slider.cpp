/*
 * Turns pointer positions into a value within a range and shows that value through the anchors of
 * a fill and a handle. Input goes from UpdateDrag as a fraction to the value, which Set clamps,
 * stores, draws and reports. Pointer state and tinting come from Selectable, and drags are
 * accepted only while the control is active and interactable.
 */
#include "engine/ui/Slider.h"

#include "Axis.h"
#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

void Slider::OnEnable() {
  Selectable::OnEnable();
  Set(m_value, false);
  // Set returns early when the value is unchanged, so the first drawing needs its own call.
  UpdateVisuals();
}

float Slider::ClampValue(float v) const {
  float out = Mathf::Clamp(v, m_minValue, m_maxValue);
  if (m_wholeNumbers) out = Mathf::Round(out);
  return out;
}

void Slider::Set(float v, bool notify) {
  const float next = ClampValue(v);
  // An unchanged value raises no event and redraws nothing.
  if (next == m_value) return;
  m_value = next;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(m_value);
}

void Slider::SetMinValue(float v) {
  if (v == m_minValue) return;
  m_minValue = v;
  Set(m_value, true);
  UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
  if (v == m_maxValue) return;
  m_maxValue = v;
  Set(m_value, true);
  // The fraction can change while the value does not: 5 of 10 is 0.5, and 5 of 20 is 0.25.
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
  if (v == m_wholeNumbers) return;
  m_wholeNumbers = v;
  Set(m_value, true);
  UpdateVisuals();
}

float Slider::normalizedValue() const {
  // An empty range has no fraction, so it counts as 0.
  if (Mathf::Approximately(m_minValue, m_maxValue)) return 0.0f;
  return Mathf::InverseLerp(m_minValue, m_maxValue, m_value);
}

void Slider::SetNormalizedValue(float v) { SetValue(Mathf::Lerp(m_minValue, m_maxValue, v)); }

void Slider::UpdateVisuals() {
  const int ax = axis();
  // At a fraction of 0.25, a reversed slider has n = 0.75: the fill spans 0.75 to 1 and the handle
  // sits at 0.75.
  const float n = reversed() ? 1.0f - normalizedValue() : normalizedValue();
  if (RectTransform* fill = fillRect.get()) {
    auto* image = fill->GetComponent<Image>();
    Vector2 min{0, 0}, max{1, 1};
    // A filled image covers the whole area and shows the value by its fill amount, so its anchors
    // stay at 0 and 1.
    if (image && image->type == Image::Type::Filled) {
      image->fillAmount = normalizedValue();
    } else if (reversed()) {
      At(min, ax) = n;
    } else {
      At(max, ax) = n;
    }
    // Setting anchors makes every cached rect stale, so equal ones are not written.
    if (fill->anchorMin() != min || fill->anchorMax() != max) fill->SetAnchors(min, max);
  }
  if (RectTransform* handle = handleRect.get()) {
    Vector2 min{0, 0}, max{1, 1};
    At(min, ax) = At(max, ax) = n;
    if (handle->anchorMin() != min || handle->anchorMax() != max) handle->SetAnchors(min, max);
  }
}

// The handle's anchors are fractions of its parent, so that parent is the area to measure clicks
// in; the fill's parent and the own rect are fallbacks.
RectTransform* Slider::ClickRect() const {
  if (RectTransform* h = handleRect.get(); h && h->parentRect()) return h->parentRect();
  if (RectTransform* f = fillRect.get(); f && f->parentRect()) return f->parentRect();
  return GetComponent<RectTransform>();
}

void Slider::UpdateDrag(const PointerEventData& e) {
  RectTransform* area = ClickRect();
  if (!area) return;
  const Rect r = area->rect();
  const int ax = axis();
  const float size = At(r.size(), ax);
  if (size <= 0.0f) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, e.position, local)) return;
  local -= r.min();
  // In an area 200 wide, a pointer at 60 with a grab offset of 10 gives 0.25, or 0.75 when
  // reversed.
  const float t = Mathf::Clamp01((At(local, ax) - At(m_offset, ax)) / size);
  SetNormalizedValue(reversed() ? 1.0f - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  Selectable::OnPointerDown(e);
  // A press beside the handle must not reuse the offset of an earlier grab.
  m_offset = {};
  // Grabbing the handle keeps it under the finger instead of jumping its centre there.
  if (RectTransform* h = handleRect.get(); h && RectTransformUtility::RectangleContainsScreenPoint(*h, e.position)) {
    Vector2 local;
    // The offset is measured from the handle's pivot. The value stays as it is until the pointer
    // is dragged.
    if (RectTransformUtility::ScreenPointToLocalPointInRectangle(*h, e.position, local)) m_offset = local;
    return;
  }
  UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  UpdateDrag(e);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Slider::Deserialize(const FieldReader& reader) {
  Selectable::Deserialize(reader);
  reader.ReadEnum("direction", direction, kDirectionNames);
  reader.Read("minValue", m_minValue);
  reader.Read("maxValue", m_maxValue);
  reader.Read("wholeNumbers", m_wholeNumbers);
  reader.Read("value", m_value);
  // Clamped only after the limits and the whole number setting are read, and without an event.
  m_value = ClampValue(m_value);
  reader.ReadComponent("fillRect", fillRect);
  reader.ReadComponent("handleRect", handleRect);
}

}  // namespace engine
