#pragma once
// Turns pointer samples into UI events, one frame at a time: press, release and click, drag begin,
// drag and end (after `pixelDragThreshold` pixels of movement), enter and exit, drop and scroll.
// Each pointer goes to the top-most raycast target under it (highest canvas sorting order, then
// the last drawn), and each event bubbles up to the nearest object that handles it. A drag that
// starts on a pressed button cancels its click, so cells of a scroll view can be tapped or dragged.
//
// A touch exists from its press to its release; a pointer that is not a touch (a hovering mouse fed
// by a custom source) stays and gets enter and exit without a press.

#include <map>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class UISystem;

/// One pointer's state this frame, in screen pixels with y down.
struct PointerSample {
  /// Stable while the pointer lives; 0 is the mouse or the first touch.
  int id = 0;
  Vector2 position;
  /// Held down at the end of the frame.
  bool down = false;
  /// Went down or up during the frame (both for a tap shorter than a frame).
  bool pressedThisFrame = false;
  bool releasedThisFrame = false;
  Vector2 scrollDelta;
  /// A touch is gone once released; the mouse keeps hovering.
  bool isTouch = false;
};

class EventSystem {
 public:
  explicit EventSystem(UISystem& ui) : m_ui(ui) {}
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  /// The current engine's event system, or null when no UI system is installed.
  static EventSystem* current();

  /// Screen pixels a pressed pointer must move before a drag begins.
  float pixelDragThreshold = 10.0f;
  /// Presses closer together than this (real seconds) count as one more click.
  float multiClickTime = 0.3f;

  /// Processes one frame of pointers; pointers missing from `samples` are released and forgotten.
  void Process(std::span<const PointerSample> samples, float unscaledTime);
  /// Every hit under `screenPoint`, top-most first.
  void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results);
  /// Whether the pointer (-1: any) is over a UI raycast target.
  bool IsPointerOverGameObject(int pointerId = -1) const;
  /// The live state of a pointer, or null.
  const PointerEventData* pointer(int pointerId) const;

 private:
  struct Pointer {
    PointerEventData data;
    bool down = false;
    bool touch = false;
  };

  void ProcessPointer(Pointer& p, const PointerSample& s, float time);
  void Press(PointerEventData& e, GameObject* over, float time);
  void Release(PointerEventData& e, GameObject* over, bool touch);
  void Drag(PointerEventData& e);
  void Forget(Pointer& p);
  void HandlePointerExitAndEnter(PointerEventData& e, GameObject* newEnter);

  UISystem& m_ui;
  std::map<int, std::unique_ptr<Pointer>> m_pointers;
  std::vector<RaycastResult> m_hits;
};

}  // namespace engine
