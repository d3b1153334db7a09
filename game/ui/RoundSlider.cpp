/*
 * Turns horizontal drags and wheel notches into a clamped angle, and that angle into a value. A
 * pointer press only records the start point and sets dragging; Update then polls the touch each
 * frame and hands the travel to Turn, which the wheel uses too. Turn clamps before it recomputes
 * the value, so listeners never see a dragged angle beyond the limits.
 */
#include "ui/RoundSlider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace GameUI {

namespace {
// The first touch's screen position; the pointer's when no finger is down (the release came first).
engine::Vector2 FirstTouch() {
  if (engine::Input::touchCount() > 0) return engine::Input::GetTouch(0).position;
  const engine::Vector3 mouse = engine::Input::mousePosition();
  return {mouse.x, mouse.y};
}
}  // namespace

void RoundSlider::Deserialize(const engine::FieldReader& reader) {
  reader.ReadComponent("graphic", graphic);
  reader.Read("startAngle", startAngle);
  reader.Read("minAngle", minAngle);
  reader.Read("maxAngle", maxAngle);
  reader.Read("wheelDegrees", wheelDegrees);
  // std::clamp in Turn requires the lower limit not to exceed the upper one.
  if (minAngle > maxAngle) {
    reader.Warn("minAngle", "is above maxAngle; the two are swapped");
    std::swap(minAngle, maxAngle);
  }
}

void RoundSlider::Start() {
  engine::Transform* root = &transform();
  while (root->parent()) root = root->parent();
  canvas = root->gameObject().GetComponent<engine::Canvas>();
  currentAngle = startAngle;
  UpdateValue();
  UpdateGraphic();
}

void RoundSlider::UpdateValue() {
  const float span = std::fabs(minAngle) + std::fabs(maxAngle);
  // With limits of -135 and 135 the span is 270: angle 0 gives 0.5 and angle 45 gives 1 - 180 /
  // 270, about 0.33. A zero span yields 0 instead of a division by zero.
  m_value = span > 0.0f ? 1.0f - (currentAngle - minAngle) / span : 0.0f;
  if (onValueChangedEvent.hasSubscribers()) onValueChangedEvent.Invoke(this, ValueChanged(m_value));
}

void RoundSlider::UpdateGraphic() {
  if (graphic) graphic->transform().SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, currentAngle));
}

void RoundSlider::OnPointerDown(engine::PointerEventData&) {
  oldTouchPoint = FirstTouch();
  dragging = true;
}

void RoundSlider::OnPointerUp(engine::PointerEventData&) { dragging = false; }

void RoundSlider::OnScroll(engine::PointerEventData& eventData) {
  if (eventData.scrollDelta.y != 0.0f) Turn(-eventData.scrollDelta.y * wheelDegrees);
}

void RoundSlider::Turn(float degrees) {
  currentAngle = std::clamp(currentAngle + degrees, minAngle, maxAngle);
  UpdateValue();
  UpdateGraphic();
}

void RoundSlider::Update() {
  if (!dragging) return;
  const engine::Vector2 touch = FirstTouch();
  float travel = touch.x - oldTouchPoint.x;
  // Pixels become canvas units, so 30 pixels at scale 2 turn the dial by 15 degrees.
  if (canvas && canvas->scaleFactor() > 0.0f) travel /= canvas->scaleFactor();
  oldTouchPoint = touch;
  Turn(-travel);
}

}  // namespace GameUI
