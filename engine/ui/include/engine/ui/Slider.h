#pragma once
// A value between minValue and maxValue set by pressing or dragging along the slider. The value is
// always kept inside the range (also when the range changes) and, with wholeNumbers, rounded to
// an integer (halves to even). onValueChanged fires whenever the value actually changes.
//
// Look: `fillRect` stretches from the start to the value inside its parent (the fill area),
// `handleRect` sits at the value inside its parent (the handle area); presses are measured in the
// handle area, else the fill area, else the slider's own rect.

#include "engine/core/Object.h"
#include "engine/ui/ICanvasElement.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler, public ICanvasElement {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
  static constexpr EnumName<Direction> kDirectionNames[] = {{"LeftToRight", Direction::LeftToRight}, {"RightToLeft", Direction::RightToLeft}, {"BottomToTop", Direction::BottomToTop}, {"TopToBottom", Direction::TopToBottom}};

  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  Direction direction = Direction::LeftToRight;
  UIEvent<float> onValueChanged;

  float minValue() const { return m_minValue; }
  float maxValue() const { return m_maxValue; }
  bool wholeNumbers() const { return m_wholeNumbers; }
  /// Changing the range or the rounding re-limits the value (raising onValueChanged if it moves).
  void SetMinValue(float v);
  void SetMaxValue(float v);
  void SetWholeNumbers(bool v);

  float value() const { return m_value; }
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  /// The value as 0..1 of the range; 0 when the range is empty.
  float normalizedValue() const;
  void SetNormalizedValue(float v);

  void OnPointerDown(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  /// Places the fill and the handle (the UI pass calls it before laying out the children).
  void Rebuild() override { UpdateVisuals(); }

  void Deserialize(const FieldReader& reader) override;

 protected:
  void OnEnable() override;

 private:
  void Set(float v, bool notify);
  float ClampValue(float v) const;
  void UpdateVisuals();
  void UpdateDrag(const PointerEventData& e);
  RectTransform* ClickRect() const;
  int axis() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1; }
  bool reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }

  float m_minValue = 0.0f;
  float m_maxValue = 1.0f;
  bool m_wholeNumbers = false;
  float m_value = 0.0f;
  Vector2 m_offset;
};

}  // namespace engine
