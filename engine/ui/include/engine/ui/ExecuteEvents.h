#pragma once
// Sends pointer events to handler components. A handler that throws is logged and the others still
// run, so one faulty listener never leaves a press half processed.

#include "engine/ui/EventHandlers.h"

namespace engine {

class Component;
class GameObject;

class ExecuteEvents {
 public:
  /// Whether `component` is active, enabled and handles `type` (an event trigger only for the
  /// kinds it has listeners for).
  static bool CanHandle(const Component& component, EventTriggerType type);
  /// Sends the event to every handling component of `target`; false when none handles it.
  static bool Execute(GameObject* target, PointerEventData& data, EventTriggerType type);
  /// The nearest of `root` and its ancestors with a handler, or null.
  static GameObject* GetEventHandler(GameObject* root, EventTriggerType type);
  /// Sends the event to GetEventHandler(root); returns that object or null.
  static GameObject* ExecuteHierarchy(GameObject* root, PointerEventData& data, EventTriggerType type);

 private:
  static bool Dispatch(Component& component, EventTriggerType type, PointerEventData* data);
};

}  // namespace engine
