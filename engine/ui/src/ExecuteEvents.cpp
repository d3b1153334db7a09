/*
 * Finds the components that can take a pointer event and calls them. Dispatch serves as both test
 * and call: CanHandle passes it no data and only learns whether a handler is there, while Execute
 * passes the event. GetEventHandler climbs from an object through its parents to the nearest one
 * with a handler, and ExecuteHierarchy runs Execute on that object alone.
 */
#include "engine/ui/ExecuteEvents.h"

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guarded.h"
#include "engine/ui/EventTrigger.h"

namespace engine {

namespace {

// Calls `method` on `component` as handler interface H when it is one; with no data it only tells.
template <class H>
bool Call(Component& component, PointerEventData* data, void (H::*method)(PointerEventData&)) {
  // The handler interfaces are looked up at run time, so a component takes part just by inheriting
  // one.
  auto* h = dynamic_cast<H*>(&component);
  if (!h) return false;
  if (data) (h->*method)(*data);
  return true;
}

}  // namespace

bool ExecuteEvents::Dispatch(Component& c, EventTriggerType type, PointerEventData* data) {
  // A trigger without listeners for this kind declines, so the climb in GetEventHandler can go on
  // to a parent.
  if (auto* trigger = dynamic_cast<EventTrigger*>(&c); trigger && !trigger->HasListeners(type)) return false;
  switch (type) {
    case EventTriggerType::PointerEnter: return Call(c, data, &IPointerEnterHandler::OnPointerEnter);
    case EventTriggerType::PointerExit: return Call(c, data, &IPointerExitHandler::OnPointerExit);
    case EventTriggerType::PointerDown: return Call(c, data, &IPointerDownHandler::OnPointerDown);
    case EventTriggerType::PointerUp: return Call(c, data, &IPointerUpHandler::OnPointerUp);
    case EventTriggerType::PointerClick: return Call(c, data, &IPointerClickHandler::OnPointerClick);
    case EventTriggerType::Drag: return Call(c, data, &IDragHandler::OnDrag);
    case EventTriggerType::Drop: return Call(c, data, &IDropHandler::OnDrop);
    case EventTriggerType::Scroll: return Call(c, data, &IScrollHandler::OnScroll);
    case EventTriggerType::InitializePotentialDrag:
      return Call(c, data, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
    case EventTriggerType::BeginDrag: return Call(c, data, &IBeginDragHandler::OnBeginDrag);
    case EventTriggerType::EndDrag: return Call(c, data, &IEndDragHandler::OnEndDrag);
  }
  return false;
}

bool ExecuteEvents::CanHandle(const Component& component, EventTriggerType type) {
  if (component.destroyPending() || !component.isActiveAndEnabled()) return false;
  // Casting const away changes nothing here, as null data means no handler is called.
  return Dispatch(const_cast<Component&>(component), type, nullptr);
}

bool ExecuteEvents::Execute(GameObject* target, PointerEventData& data, EventTriggerType type) {
  if (!target) return false;
  // A handler may add or remove components: work on a snapshot of handles.
  std::vector<Ref<Component>> handlers;
  for (auto& c : target->components())
    if (CanHandle(*c, type)) handlers.emplace_back(c.get());
  for (auto& ref : handlers) {
    Component* c = ref.get();
    // Checked again because an earlier handler may have disabled or destroyed this component.
    if (!c || !CanHandle(*c, type)) continue;
    Guarded([&] { Dispatch(*c, type, &data); },
            [&] { return "ui: a pointer handler on \"" + target->name() + "\" failed: "; });
  }
  // True when something could take the event at the start, even if it was skipped in the loop.
  return !handlers.empty();
}

GameObject* ExecuteEvents::GetEventHandler(GameObject* root, EventTriggerType type) {
  for (GameObject* g = root; g; g = g->parent())
    for (auto& c : g->components())
      if (CanHandle(*c, type)) return g;
  return nullptr;
}

GameObject* ExecuteEvents::ExecuteHierarchy(GameObject* root, PointerEventData& data, EventTriggerType type) {
  GameObject* target = GetEventHandler(root, type);
  if (target) Execute(target, data, type);
  return target;
}

}  // namespace engine
