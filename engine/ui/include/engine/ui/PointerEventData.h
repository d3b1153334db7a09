#pragma once
// One pointer (a finger, or the mouse acting as one) as the UI sees it, handed to every pointer
// handler. Positions are screen pixels from the top-left corner with y down, as Input gives them.
// The object fields are handles: they read as none once the object is destroyed.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Vector2.h"

namespace engine {

class Graphic;

/// The graphic found under a pointer.
struct RaycastResult {
  Ref<GameObject> gameObject;
  Ref<Graphic> graphic;
  Vector2 screenPosition;
  /// The canvas' sorting order and the graphic's place in its drawing order: higher is on top.
  int sortingOrder = 0;
  int depth = 0;
  bool isValid() const { return gameObject != nullptr; }
};

class PointerEventData {
 public:
  int pointerId = 0;
  Vector2 position;
  /// Movement since the previous frame.
  Vector2 delta;
  Vector2 pressPosition;
  /// Wheel movement this frame, y positive away from the user.
  Vector2 scrollDelta;

  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  /// The object under the pointer that received the enter event, and its ancestors that did too.
  Ref<GameObject> pointerEnter;
  std::vector<Ref<GameObject>> hovered;
  /// The object that took the press (a down or click handler), and the one actually hit.
  Ref<GameObject> pointerPress;
  Ref<GameObject> rawPointerPress;
  Ref<GameObject> lastPress;
  /// The object that takes drag events for this press.
  Ref<GameObject> pointerDrag;

  bool eligibleForClick = false;
  bool dragging = false;
  /// Handlers of the potential-drag event may clear this to drag from the first movement.
  bool useDragThreshold = true;
  /// Real time of the last press, and presses in a row (double taps count 2).
  float clickTime = 0.0f;
  int clickCount = 0;

  bool used = false;
  void Use() { used = true; }
  bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
  bool IsScrolling() const { return scrollDelta.sqrMagnitude() > 0.0f; }
};

}  // namespace engine
