#pragma once
// A dial: a finger dragged sideways over it turns its picture between two angle limits, one degree
// per UI unit of horizontal travel (a move to the right turns it clockwise), and the value, 1 at
// minAngle and 0 at maxAngle, is reported through onValueChangedEvent on every drag frame, changed
// or not. The mouse is the first touch on desktop; the mouse wheel turns it by wheelDegrees a notch.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

namespace GameUI {

class RoundSlider : public engine::Component,
                    public engine::IPointerDownHandler,
                    public engine::IPointerUpHandler,
                    public engine::IScrollHandler {
 public:
  /// The arguments of the value event.
  struct ValueChanged {
    explicit ValueChanged(float v) : value(v) {}
    float value;
  };

  /// Raised with this slider as sender whenever the value is recomputed.
  engine::Event<ValueChanged> onValueChangedEvent;
  /// The picture that turns; may be none.
  engine::Ref<engine::RectTransform> graphic;
  /// Angles in degrees.
  float startAngle = 0.0f;
  float minAngle = -135.0f;
  float maxAngle = 135.0f;
  /// Degrees a wheel notch turns the dial (away from the user raises the value).
  float wheelDegrees = 10.0f;
  /// The root canvas, for its scale factor; found on first activation, may be none.
  engine::Ref<engine::Canvas> canvas;
  /// The first touch's screen position in the previous frame (pixels).
  engine::Vector2 oldTouchPoint;
  bool dragging = false;
  float currentAngle = 0.0f;

  float value() const { return m_value; }

  /// value := 1 - (currentAngle - minAngle) / (|minAngle| + |maxAngle|), then raises the event.
  void UpdateValue();
  /// Turns the picture to currentAngle about the screen axis.
  void UpdateGraphic();

  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
  void OnScroll(engine::PointerEventData& eventData) override;

  void Deserialize(const engine::FieldReader& reader) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  // Turns by `degrees` inside the limits, then reports the value and turns the picture.
  void Turn(float degrees);

  float m_value = 0.0f;
};

}  // namespace GameUI
