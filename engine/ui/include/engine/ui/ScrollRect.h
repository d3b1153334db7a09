#pragma once
// A scroll view: dragging moves `content` inside `viewport` (the own rect when none) along the
// enabled axes. Released, the content glides on with its `velocity` (canvas units per second),
// slowed by `decelerationRate` (the fraction of speed kept after one second); Elastic lets it be
// pulled past the edges and springs back over about `elasticity` seconds, Clamped stops it at the
// edges. Movement runs on real time, so it keeps working while the game is paused.
//
// onValueChanged reports normalizedPosition (0 to 1 per axis: left/bottom to right/top) whenever
// the content or the view moved. Other components on the same object see the drag begin and end.

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };
  static constexpr EnumName<MovementType> kMovementTypeNames[] = {{"Unrestricted", MovementType::Unrestricted}, {"Elastic", MovementType::Elastic}, {"Clamped", MovementType::Clamped}};

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;
  /// Canvas units per wheel step.
  float scrollSensitivity = 1.0f;
  UIEvent<Vector2> onValueChanged;

  Vector2 velocity() const { return m_velocity; }
  void SetVelocity(Vector2 v) { m_velocity = v; }
  void StopMovement() { m_velocity = {}; }
  bool dragging() const { return m_dragging; }

  Vector2 normalizedPosition();
  void SetNormalizedPosition(Vector2 p);
  float horizontalNormalizedPosition();
  float verticalNormalizedPosition();
  void SetHorizontalNormalizedPosition(float v) { SetNormalizedAxis(v, 0); }
  void SetVerticalNormalizedPosition(float v) { SetNormalizedAxis(v, 1); }

  RectTransform& viewRect();

  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;
  void OnScroll(PointerEventData& eventData) override;

  void Deserialize(const FieldReader& reader) override;

 protected:
  void OnDisable() override;
  void LateUpdate() override;

 private:
  struct Bounds2 {
    Vector2 min, max;
    Vector2 size() const { return max - min; }
    bool operator==(const Bounds2&) const = default;
  };

  void UpdateBounds();
  Bounds2 ContentBoundsInView();
  Vector2 CalculateOffset(Vector2 delta) const;
  void SetContentAnchoredPosition(Vector2 position);
  void SetNormalizedAxis(float value, int axis);
  float NormalizedAxis(int axis);
  void UpdatePrevData();

  Vector2 m_velocity;
  bool m_dragging = false;
  bool m_scrolling = false;
  Vector2 m_pointerStartLocal;
  Vector2 m_contentStartPosition;
  Bounds2 m_viewBounds, m_contentBounds;
  Bounds2 m_prevViewBounds, m_prevContentBounds;
  Vector2 m_prevPosition;
  bool m_hasPrev = false;
};

}  // namespace engine
