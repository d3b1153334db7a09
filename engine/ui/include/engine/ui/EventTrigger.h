#pragma once
// Listeners for pointer events on one object, added from code: a pedal's press and release, a
// tutorial step's tap. It takes only the kinds of events it has listeners for, so a trigger on a
// cell of a scroll view never steals the view's drags.

#include <array>
#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class EventTrigger : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler,
                     public IScrollHandler {
 public:
  using Callback = std::function<void(PointerEventData&)>;
  using Id = UIEvent<PointerEventData&>::Id;

  Id AddListener(EventTriggerType type, Callback callback);
  void RemoveListener(EventTriggerType type, Id id);
  void RemoveAllListeners();
  bool HasListeners(EventTriggerType type) const;

  void OnPointerEnter(PointerEventData& e) override { Raise(EventTriggerType::PointerEnter, e); }
  void OnPointerExit(PointerEventData& e) override { Raise(EventTriggerType::PointerExit, e); }
  void OnPointerDown(PointerEventData& e) override { Raise(EventTriggerType::PointerDown, e); }
  void OnPointerUp(PointerEventData& e) override { Raise(EventTriggerType::PointerUp, e); }
  void OnPointerClick(PointerEventData& e) override { Raise(EventTriggerType::PointerClick, e); }
  void OnInitializePotentialDrag(PointerEventData& e) override { Raise(EventTriggerType::InitializePotentialDrag, e); }
  void OnBeginDrag(PointerEventData& e) override { Raise(EventTriggerType::BeginDrag, e); }
  void OnDrag(PointerEventData& e) override { Raise(EventTriggerType::Drag, e); }
  void OnEndDrag(PointerEventData& e) override { Raise(EventTriggerType::EndDrag, e); }
  void OnDrop(PointerEventData& e) override { Raise(EventTriggerType::Drop, e); }
  void OnScroll(PointerEventData& e) override { Raise(EventTriggerType::Scroll, e); }

 private:
  static constexpr int kKinds = 15;
  void Raise(EventTriggerType type, PointerEventData& e) const;
  static int Slot(EventTriggerType type);

  std::array<UIEvent<PointerEventData&>, kKinds> m_events;
};

}  // namespace engine
