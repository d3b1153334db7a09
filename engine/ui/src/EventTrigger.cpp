/*
 * Keeps one listener list per event kind, indexed by the kind's number through Slot. A kind
 * outside the range maps to -1, and calls given one do nothing.
 */
#include "engine/ui/EventTrigger.h"

namespace engine {

int EventTrigger::Slot(EventTriggerType type) {
  const int i = static_cast<int>(type);
  return i >= 0 && i < kKinds ? i : -1;
}

EventTrigger::Id EventTrigger::AddListener(EventTriggerType type, Callback callback) {
  const int slot = Slot(type);
  // Id 0 tells the caller that nothing was added, for an unknown kind or an empty callback.
  if (slot < 0 || !callback) return 0;
  return m_events[slot].AddListener(std::move(callback));
}

void EventTrigger::RemoveListener(EventTriggerType type, Id id) {
  if (const int slot = Slot(type); slot >= 0) m_events[slot].RemoveListener(id);
}

void EventTrigger::RemoveAllListeners() {
  for (auto& e : m_events) e.RemoveAllListeners();
}

bool EventTrigger::HasListeners(EventTriggerType type) const {
  const int slot = Slot(type);
  return slot >= 0 && m_events[slot].listenerCount() > 0;
}

void EventTrigger::Raise(EventTriggerType type, PointerEventData& e) const {
  if (const int slot = Slot(type); slot >= 0) m_events[slot].Invoke(e);
}

}  // namespace engine
